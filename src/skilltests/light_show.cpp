/*
 * Plays a random show until a key or a mouse press ends it. Each pass of RunLightShow may change
 * the palette or draw a chart, then plays a siren or a blip if sound is on, draws the streaks,
 * scrolls the screen, grows the streaks and scatters points. The streak image starts afresh with
 * each show, while rollStep and growth carry over.
 */
#include "skilltests/light_show.h"

#include <string>

#include "common/game_state.h"
#include "common/input.h"
#include "common/random.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "platform/music/sound.h"
#include "skilltests/light_show_panels.h"
#include "skilltests/light_show_streaks.h"

namespace zorbles {
namespace {

// Kept from one show to the next.
int rollStep = 0;
StreakGrowth growth;

bool Pressed() { return G().leftPresses + G().rightPresses > 0; }

void FlashPalette() {
  for (int i = 1; i <= 255; ++i) {
    const int red = RandomBetween(1, 63);
    const int green = RandomBetween(0, 63);
    const int blue = RandomBetween(1, 63);
    kit::SetPaletteEntry(i, red, green, blue);
  }
}

// A sweep of paired tones over an octave, upwards and now and then downwards.
void Siren() {
  const int f0 = RandomBetween(100, 1000);
  // The lowest start of 100 keeps the step at 10 or more; a step of zero would make the sweep
  // endless.
  const int step = f0 / 10;
  const auto pair = [](int f) {
    kit::PlayTone(f, 0.05);
    kit::PlayTone(f / 2, 0.05);
  };
  if (RandomFraction() < 0.01f)
    for (int f = 2 * f0; f >= f0; f -= step) pair(f);
  else
    for (int f = f0; f <= 2 * f0; f += step) pair(f);
}

void Blip() {
  kit::PlayTone(RandomBetween(50, 90), 0.05);
  kit::PlayTone(0, 0.01);
}

float FractionProduct(int factors) {
  float product = 1;
  // Each further factor pulls the product towards 0: four factors of 0.5 give 0.0625.
  for (int n = 0; n < factors; ++n) product *= RandomFraction();
  return product;
}

void Roll() {
  const int direction = RandomFraction() < 0.5f ? -1 : 1;
  // The scroll distance cycles through 1, 2 and 3 pixels, while the direction is drawn anew each
  // time.
  if (++rollStep > 3 || rollStep < 1) rollStep = 1;
  kit::ScrollRect(0, 319, 0, 199, rollStep * direction, 0);
}

void Sprinkle() {
  // Five factors of 0.5 give 0.03125, so the count is drawn from 1 to 42; large bursts are rare.
  const int n = RandomBetween(1, static_cast<std::int16_t>(FractionProduct(5) * 1333) + 1);
  for (int k = 0; k < n; ++k) {
    kit::SetColor(RandomBetween(1, 255));
    const int x = RandomBetween(0, 319);
    const int y = RandomBetween(0, 199);
    kit::PlotPoint(x, y);
  }
}

void Jolt() {
  // The usual branch puts the origin back to 0, so a jolt seldom outlasts one pass.
  if (RandomFraction() < 0.01f)
    kit::PanScreen(RandomBetween(0, 319), 0);
  else
    kit::PanScreen(0, 0);
}

}  // namespace

void RunLightShow() {
  GameState& g = G();
  g.cursorShown = g.FALSE;
  kit::MouseVisible(0);
  g.playArea = {0, 319, 0, 199};
  kit::SetClip(0, 319, 0, 199);
  bool flashing = false;
  float sirenChance = 0;
  StreakImage image{};
  kit::SetActivePage(0);
  kit::SetColor(0);
  kit::EraseActivePage();
  PollMouse();

  // A key is noticed only at the loop's test, so its pass is played to the end, while a mouse
  // press leaves at once.
  for (std::string key; key.empty();) {
    key = kit::InKey();
    WaitMusicDone();
    if (Pressed()) return;
    PollMouse();
    if (RandomFraction() < 0.01f) flashing = !flashing;
    if (flashing) FlashPalette();
    if (RandomFraction() < 0.02f && DrawPanelChart()) return;
    WaitMusicDone();
    const bool newChance = RandomFraction() < 0.01f;
    // Redrawn values lie between 0.1 and 0.999, mostly near the top, so sirens far outnumber
    // blips. The initial 0 forces a draw on the first pass.
    if (sirenChance < 0.1f || newChance) sirenChance = 0.999f - 0.899f * FractionProduct(4);
    const bool siren = RandomFraction() < sirenChance;
    if (g.soundOn != g.FALSE) siren ? Siren() : Blip();
    DrawStreaks(image);
    Roll();
    GrowStreaks(image, growth);
    Sprinkle();
    Jolt();
  }
}

}  // namespace zorbles
