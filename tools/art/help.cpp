// "pemqh.pcx", every key and button and what it does, and "how2.pcx", how the game is played.
#include <string>
#include <string_view>

#include "canvas.h"
#include "controls.h"
#include "lettering.h"
#include "pictures.h"
#include "platform/kit/kit.h"
#include "sprites.h"

namespace zorbles::art {
namespace {

// A dark console with a riveted border: the screen the help texts are written on.
void Console(Ramp ramp) {
  FillGradient({0, 319, 0, 199}, ramp, 40, 10);
  Prng prng(141);
  Stars(prng, {0, 319, 0, 199}, 140);
  Plate({0, 319, 0, 199}, Ramp::kMetal, 9, 3);
  kit::SetColor(Shade(ramp, 1));
  // The metal border stays 5 pixels wide. This dark fill is one pixel larger on each side than the
  // gradient that follows, so a thin line remains between metal and screen.
  kit::FillRect(5, 314, 5, 194);
  FillGradient({6, 313, 6, 193}, ramp, 36, 4);
  for (int x = 10; x < 312; x += 30) {
    Rivet(x, 1);
    Rivet(x, 196);
  }
}

void Heading(int y, std::string_view text) {
  Lettering style;
  style.scaleX = 3;
  style.scaleY = 2;
  style.fill = Ramp::kGold;
  style.chrome = true;
  style.outline = 1;
  style.shadowDx = 2;
  style.shadowDy = 2;
  DrawLetteringCentred(y, text, style);
}

// Text through the kit, in the text cell holding the pixel.
void CellText(int x, int y, std::string_view text, std::uint8_t colour) {
  // DrawText takes neither colour nor position, so both must be set in the kit first; the text
  // goes to a whole cell, whose corner need not be (x, y) itself.
  kit::SetColor(colour);
  kit::SetTextCell(kit::PixelToRow(y), kit::PixelToColumn(x));
  const std::string s(text);
  kit::DrawText(s, static_cast<int>(s.size()));
}

void Footer() { DrawSmallTextCentred(182, "Click or press a key to go back", Shade(Ramp::kIce, 12)); }

}  // namespace

void DrawHelp() {
  Console(Ramp::kSpace);
  Heading(9, "HELP");
  struct Row {
    const char* keys[2];
    const char* what;
  };
  // A null second key means that the row has one key only. The loop below counts to 6 by hand, so
  // it must change together with this table.
  constexpr Row kRows[] = {{{"F1", nullptr}, "Help: this picture"},  {{"F5", nullptr}, "How to play"},
                           {{"F7", "Esc"}, "Quit the game"},         {{"F9", nullptr}, "Pointer position on/off"},
                           {{"F10", nullptr}, "Sound on or off"},    {{"Space", nullptr}, "Puzzle: whole picture"}};
  for (int i = 0; i < 6; ++i) {
    const int y = 36 + i * 16;
    int x = 14;
    for (const char* key : kRows[i].keys) {
      if (key == nullptr) continue;
      // Six pixels of cap on each side of the label. At 8 pixels a character, F7 takes x 14 to 41
      // and Esc 45 to 80, which stays clear of the text at 96.
      const int w = SmallTextWidth(key) + 12;
      // Fifteen rows in a step of 16 leave one row between keycaps. The top of the cap is then
      // only 12 rows high, so DrawKeycap falls back to the small text.
      DrawKeycap({x, x + w - 1, y - 3, y + 11}, key, Ramp::kMetal);
      x += w + 3;
    }
    CellText(96, y, kRows[i].what, i % 2 ? kWhite : kYellow);
  }
  // The top bar's buttons, as they look at the top of the screen.
  DrawSmallTextShadowed(14, 148, "Top bar", Shade(Ramp::kGold, 14));
  constexpr top_bar::Button kButtons[] = {top_bar::Button::kQuit, top_bar::Button::kHelp, top_bar::Button::kSound};
  constexpr const char* kWhat[] = {"quit", "help", "sound"};
  for (int i = 0; i < 3; ++i) {
    // Each button is 53 pixels wide, so x + 26 is its middle column, on which the caption is
    // centred.
    const int x = 96 + i * 72;
    DrawBarButton({x, x + 52, 140, 160}, kButtons[i]);
    DrawSmallText(x + 26 - SmallTextWidth(kWhat[i]) / 2, 164, kWhat[i], Shade(Ramp::kIce, 13));
  }
  Zorble guide;
  guide.cx = 276;
  guide.cy = 20;
  guide.r = 11;
  guide.skin = Ramp::kTeal;
  guide.lookX = -2;
  guide.feet = false;
  DrawZorble(guide);
  Footer();
}

void DrawHowToPlay() {
  Console(Ramp::kViolet);
  Heading(9, "HOW TO PLAY");
  for (int test = 1; test <= 6; ++test) {
    // Centres run from 34 to 284. The arrow spans cx + 22 to cx + 28, which keeps it 22 pixels
    // from both this centre and the next; the last badge gets none.
    const int cx = 34 + (test - 1) * 50;
    DrawTestBadge(cx, 50, 18, test);
    const char digit[2] = {static_cast<char>('0' + test), 0};
    DrawSmallTextShadowed(cx - 3, 68, digit, kWhite);
    if (test < 6)
      FillPolygon({{cx + 22, 46}, {cx + 28, 50}, {cx + 22, 54}}, Shade(Ramp::kGold, 13));
  }
  constexpr const char* kLines[] = {"Six skill tests, one after another.", "Each test gives you 100 chances.",
                                    "Play a test again to raise its score.", "Score 50 points to open the next one.",
                                    "Your combined score goes into", "the Space Log of the 20 best!"};
  for (int i = 0; i < 6; ++i) CellText(16, 80 + i * 16, kLines[i], i % 2 ? kWhite : kYellow);
  DrawTrophy(302, 168, 30);
  Footer();
}

}  // namespace zorbles::art
