/*
 * Runs waves of circling pods that the player zaps from a guard steered by the mouse, or similar
 * waves unattended as a demonstration when currentTest is 0. RunFrontierTest prepares the pages
 * and palette, then calls RunWave until it returns false; RunWave creates the pods and calls
 * RunFrame until they are all gone. Play carries the state between these steps, with a radius of
 * -1 marking a finished pod. AimGuard must come before DrawGuard, and DrawGuard before FireZap,
 * because each uses what the one before it stored.
 */
#include "skilltests/frontier.h"

#include <cmath>
#include <string>
#include <utility>

#include "common/game_state.h"
#include "common/input.h"
#include "common/random.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "platform/music/sound.h"
#include "shell/pictures.h"
#include "shell/status_line.h"
#include "skilltests/frontier_play.h"
#include "skilltests/vortex_screen.h"

namespace zorbles::frontier {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kDegree = 2 * kPi / 360;
// Applied to the guard's vertical offsets only, so the guard travels on a flattened ellipse while
// the pods keep to true circles.
constexpr float kGuardSquash = 0.85f;
constexpr int kStatusX = 12, kStatusY = 11;
constexpr int kWaves = 32767;

int Round(float v) { return static_cast<int>(std::lrint(v)); }

bool Pressed() { return G().leftPresses + G().rightPresses > 0; }

// The rings are drawn once and stay on page 1, from which RunFrame takes a fresh backdrop for each
// frame of the test.
void SetUpBackdrop() {
  GameState& g = G();
  g.playArea = {0, 319, 0, 199};
  kit::SetClip(0, 319, 0, 199);
  kit::SetActivePage(1);
  kit::EraseActivePage();
  DrawVortexRings(kCentreX, kCentreY, 98, RingShape::kCircle);
  kit::CopyPage(1, 0);
  kit::SetActivePage(0);
}

int DemoWaveSize(int wave) {
  // The upper limit is itself random, which favours small waves; the clamp then keeps waves 1 to 4
  // from holding more pods than their own number.
  std::int16_t n = RandomBetween(1, RandomBetween(1, 5));
  if (wave < 5) ClampValue(n, 1, wave);
  return n;
}

bool AnyPodLeft(const Play& play) {
  for (int j = 1; j <= play.n; ++j)
    if (play.pods[j].radius >= 0) return true;
  return false;
}

int PodColour(const Play& play, int j) {
  // In the test pod j keeps entry j + 15, that is 16 to 25, just above the entries
  // SetFrontierPalette fixes. A demonstration wave shares one colour from 1 to 255: wave 254 gets
  // 255 and wave 255 gets 1.
  if (!play.demo()) return j + 15;
  int colour = play.paletteParty ? RandomBetween(1, 255) : play.wave % 255 + 1;
  if (play.paletteParty && RandomFraction() < 0.01f) colour = 0;
  return colour;
}


// One wave, from its pods' creation to the end of the last of them; false when leaving.
bool RunWave(Play& play) {
  GameState& g = G();
  if (!play.demo() && g.chancesUsed >= g.chancesPerTest) return false;
  if (play.demo()) {
    if (play.wave > 25 && RandomFraction() < 0.005f) play.sparkleMode = !play.sparkleMode;
    if (play.sparkleMode) {
      ScatterEllipses();
      if (RandomFraction() < 0.1f) play.sparkleMode = !play.sparkleMode;
    }
  }
  // With the play area's maxY of 199 the frontier is 99; the demonstration varies it from 99 to
  // 198 after wave 10.
  play.frontier = g.playArea.maxY / 2;
  if (play.demo() && play.wave > 10) play.frontier = RandomBetween(g.playArea.maxY / 2, g.playArea.maxY - 1);
  play.n = play.demo() ? DemoWaveSize(play.wave) : TestWaveSize(g.chancesUsed, g.chancesPerTest);
  play.mirror = RandomFraction() < 0.666f;
  play.waveScore = play.demo() ? 0 : g.testScores[g.currentTest];
  CreatePods(play);
  // Chances are spent when the pods appear, whether or not they are caught later.
  g.chancesUsed = static_cast<int16>(g.chancesUsed + play.n);
  do {
    if (!RunFrame(play)) return false;
  } while (AnyPodLeft(play));
  if (!play.demo() && g.chancesUsed >= g.chancesPerTest) {
    g.chancesUsed = g.chancesPerTest;
    return false;
  }
  if ((play.demo() || g.testScores[5] >= 20) && RandomFraction() < 0.5f) play.paletteParty = !play.paletteParty;
  if (play.steadyMode && RandomFraction() < 0.5f) play.steadyMode = false;
  if (!play.steadyMode && RandomFraction() < 0.01f) play.steadyMode = true;
  return true;
}

}  // namespace

bool Play::demo() const { return G().currentTest == 0; }

bool RunFrame(Play& play) {
  GameState& g = G();
  if (play.demo()) {
    kit::SetActivePage(0);
  } else {
    // A test frame is put together on page 2 and copied to page 0 when complete, so half-drawn
    // frames stay out of sight. The demonstration draws straight onto page 0 with no backdrop
    // copied over it.
    kit::CopyPage(1, 2);
    kit::SetActivePage(2);
    // Claims the labels are already there, so only the counter box is drawn.
    g.statusLabelsDrawn = g.TRUE;
    DrawStatusLine(kStatusX, kStatusY);
  }
  // A faster pan means more frequent steps, not longer ones: the chance per frame is 7% at speed 0
  // and 91% at speed 12 or -12.
  if (RandomFraction() < static_cast<float>(std::abs(play.panSpeed) + 1) * 0.07f) FrontierPanStep(play);
  for (int j = 1; j <= play.n; ++j)
    if (play.pods[j].radius >= 0) StepPod(play, j);
  if (!play.demo()) {
    AimGuard(play);
    DrawGuard(play);
    kit::CopyPage(2, 0);
    kit::SetActivePage(0);
  }
  const std::string key = kit::InKey();
  if (play.demo() ? !key.empty() : key == "\x1b") return false;
  if (Pressed()) {
    if (play.demo()) return false;
    FireZap(play);
  }
  PollMouse();
  if (play.demo() && play.steadyMode) kit::WaitTicks(1);
  return true;
}

void SetFrontierPalette() {
  for (int index = 2; index <= 255; ++index) {
    // Separate statements fix the order of the random draws, which C++ leaves open between the
    // arguments of one call.
    const int red = RandomBetween(0, 63);
    const int green = RandomBetween(0, 63);
    const int blue = RandomBetween(0, 63);
    kit::SetPaletteEntry(index, red, green, blue);
  }
  // The fixed colours must follow the loop, which has just given most of these entries random
  // values.
  kit::SetPaletteEntry(0, 0, 0, 0);
  kit::SetPaletteEntry(1, 31, 0, 0);
  kit::SetPaletteEntry(8, 31, 31, 31);
  kit::SetPaletteEntry(9, 0, 0, 63);
  kit::SetPaletteEntry(10, 0, 63, 0);
  kit::SetPaletteEntry(11, 0, 63, 63);
  kit::SetPaletteEntry(12, 63, 0, 0);
  kit::SetPaletteEntry(13, 63, 0, 63);
  kit::SetPaletteEntry(14, 63, 63, 0);
  kit::SetPaletteEntry(15, 63, 63, 63);
}

int TestWaveSize(int chancesUsed, int chancesPerTest) {
  // The first chancesUsed of each wave size.
  constexpr int kFrom[] = {0, 6, 16, 21, 26, 31, 36, 41, 51, 61};
  int n = 1;
  // The last threshold reached wins: 27 chances used passes 26 but not 31, so the wave has 5 pods.
  for (int size = 1; size <= kMaxPods; ++size)
    if (chancesUsed >= kFrom[size - 1]) n = size;
  // With 97 of 100 chances used, a wave of 10 is cut to 3, so the total cannot pass the limit.
  if (n + chancesUsed > chancesPerTest) n = chancesPerTest - chancesUsed;
  return n;
}

void CreatePods(Play& play) {
  for (int j = 1; j <= play.n; ++j) {
    Pod pod;
    bool repeated = false;
    do {
      pod.startAngle = RandomBetween(0, 360);
      int startRadius = RandomBetween(1, 11) + 10;
      pod.endRadius = play.frontier + RandomBetween(4, 9);
      pod.radialStep = RandomBetween(6, 9);
      // Steps of 7 to 11 in either direction give ten different values, just enough for kMaxPods
      // pods. With a narrower range the search for an unused step could go on for ever.
      pod.angularStep = static_cast<float>(RandomBetween(1, 5) + 6);
      if (play.waveScore > 25) {
        pod.radialStep = RandomBetween(6, 15);
        pod.angularStep = static_cast<float>(RandomBetween(1, 11) + 6);
      }
      if (play.waveScore > 75) pod.angularStep = static_cast<float>(RandomBetween(1, 20) + 6);
      // Mirrored pods start beyond the frontier and shrink towards the centre: at frontier 99 they
      // run from 103..108 down to 11..21.
      if (play.demo() && play.mirror) {
        std::swap(startRadius, pod.endRadius);
        pod.radialStep = -pod.radialStep;
      }
      if (RandomFraction() < 0.5f) pod.angularStep = -pod.angularStep;
      pod.radius = startRadius;
      repeated = false;
      for (int m = 1; m < j; ++m)
        if (play.pods[m].radius == pod.radius || play.pods[m].angularStep == pod.angularStep) repeated = true;
    } while (repeated);
    pod.angle = static_cast<float>(pod.startAngle);
    pod.turned = 0;
    play.pods[j] = pod;
  }
}

void StepPod(Play& play, int j) {
  const GameState& g = G();
  Pod& pod = play.pods[j];
  int r = pod.radius;
  pod.turned += std::fabs(pod.angularStep);
  float a = 0;
  // A step of 7 degrees completes the turn on the 52nd call, at 364. The pod then returns to its
  // exact start angle, so the overshoot does not build up from turn to turn.
  if (pod.turned >= 360) {
    pod.turned = 0;
    a = static_cast<float>(pod.startAngle);
    pod.angle = a;
    r += pod.radialStep;
    // The sign of the step tells which side of endRadius counts as past it. A pod that gets there
    // is finished and is not drawn again.
    if ((pod.radialStep > 0 && r > pod.endRadius) || (pod.radialStep < 0 && r < pod.endRadius)) {
      pod.radius = -1;
      return;
    }
    pod.radius = r;
  } else {
    a = pod.angle + pod.angularStep;
    if (a >= 360) a -= 360;
    if (a < 0) a += 360;
    pod.angle = a;
  }
  // The size grows with the square root of the radius: 4 at radius 100, and 1 at radius 11.
  int size = Round(std::sqrt(static_cast<float>(r)) * 4 / 10);
  if (size < 1) size = 1;
  pod.size = size;
  if (g.soundOn != g.FALSE) {
    if (play.demo() && play.steadyMode) {
      std::int16_t frequency = static_cast<std::int16_t>(r + 45);
      ClampValue(frequency, 47, 1999);
      kit::PlayTone(frequency, 0.05);
    } else {
      QueueVortexTune(0.05f, 0.05f, 0.04f, "mbmlt255l64mbmlt255l64mbmlt255l64cc#deff#gg#ab");
    }
  }
  const float x = kCentreX + static_cast<float>(r) * std::cos(a * kDegree);
  const float y = kCentreY + static_cast<float>(r) * std::sin(a * kDegree);
  if (play.paletteParty) {
    const float fraction = RandomFraction();
    // In the test a steady pod step changes the palette about once in 30, any other about once in
    // 10,000. In the demonstration each steady step does it.
    if (play.steadyMode || fraction < 0.003f) {
      if (play.demo() || RandomFraction() < 0.0333f) SetFrontierPalette();
    }
  }
  const int half = size / 2;
  pod.drawX = Round(static_cast<float>(half) + x);
  pod.drawY = Round(static_cast<float>(half) + y);
  // These limits apply to the stored position too, and FireZap looks for the pod there, so a hit
  // matches what is on the screen.
  if (pod.drawY < 8) pod.drawY = 8;
  if (pod.drawX > 311) pod.drawX = 311;
  DrawPodDisc(pod.drawX, pod.drawY, size, PodColour(play, j));
}

void AimGuard(Play& play) {
  const float mx = G().mouseX, my = G().mouseY;
  // Straight above or below the centre the quotient would divide by zero or nearly so, and the
  // angle is set directly.
  if (std::fabs(mx - kCentreX) < 0.01f) {
    play.guardAngle = my > kCentreY ? kPi / 2 : -kPi / 2;
    return;
  }
  play.guardAngle = std::atan((my - kCentreY) / (mx - kCentreX));
  // The arctangent covers only the right half, so the left half needs half a turn more. A mouse at
  // (58, 198) gives -45 degrees and then -225, which points down and to the left.
  if (mx < kCentreX) play.guardAngle += my <= kCentreY ? kPi : -kPi;
}

void DrawGuard(Play& play) {
  const float a1 = play.guardAngle - 5 * kDegree;
  const float a2 = play.guardAngle + 5 * kDegree;
  for (int k = 1; k <= 5; ++k) {
    // Five chords make the guard's thickness, from frontier + 2 down to frontier - 2, each
    // spanning 10 degrees. Chord 3 lies on the frontier itself and is where FireZap starts.
    const auto rho = static_cast<float>(play.frontier + 3 - k);
    auto& chord = play.chords[k];
    chord[0] = {kCentreX + rho * std::cos(a1), kCentreY + rho * std::sin(a1) * kGuardSquash};
    chord[1] = {kCentreX + rho * std::cos(a2), kCentreY + rho * std::sin(a2) * kGuardSquash};
    kit::SetColor(15);
    kit::MoveTo(Round(chord[0].x), Round(chord[0].y));
    kit::DrawLineTo(Round(chord[1].x), Round(chord[1].y));
  }
}

void FireZap(Play& play) {
  GameState& g = G();
  PointerOff();
  kit::SetActivePage(0);
  const auto& chord = play.chords[3];
  // A guard partly off the top or left edge fires nothing, but the pointer still jumps below.
  const bool offScreen = chord[0].x < 0 || chord[0].y < 0 || chord[1].x < 0 || chord[1].y < 0;
  if (!offScreen) {
    const float gx = std::fabs(chord[0].x + chord[1].x) * 0.5f;
    const float gy = std::fabs(chord[0].y + chord[1].y) * 0.5f;
    float dx = kCentreX - gx, dy = kCentreY - gy;
    // The distance is rounded to a whole number, so each step is about one pixel long; zero has to
    // be ruled out before the division.
    const auto d = static_cast<float>(Round(std::sqrt(dx * dx + dy * dy)));
    if (d == 0) return;
    dx /= d;
    dy /= d;
    float x = gx + dx, y = gy + dy;
    int count = 0;
    bool high = false;
    // Ends within 2 pixels of the centre on both axes, because fractional steps may not land on it
    // exactly.
    while (std::fabs(x - kCentreX) > 2 || std::fabs(y - kCentreY) > 2) {
      const auto ix = static_cast<int>(std::floor(x));
      const auto iy = static_cast<int>(std::floor(y));
      if (PointInRect(ix, iy, g.playArea.minX, g.playArea.maxX, g.playArea.minY, g.playArea.maxY) == g.FALSE) break;
      ++count;
      high = !high;
      // Sound is read at every step, so F10 during a zap takes effect at the next one.
      if (g.soundOn == g.FALSE && RandomFraction() < 0.03f) WaitSeconds(0.01);
      // Only the first five steps sound, high and low in turn: 980, 240, 940, 280 and 900.
      if (count < 6 && g.soundOn != g.FALSE) {
        if (high)
          kit::PlayTone(1000 - 20 * count, 0.05);
        else
          kit::PlayTone(200 + 20 * count, 0.1);
        kit::PlayTone(0, 0.05);
      }
      kit::MoveTo(ix, iy);
      kit::SetColor(RandomBetween(16, 250));
      kit::DrawCircle(1);
      for (int m = 1; m <= play.n; ++m) {
        Pod& pod = play.pods[m];
        // The hit area is a square reaching the pod's size each way from its drawn position. The
        // loop goes on after a hit, so one step can catch several pods, and the radius of -1 keeps
        // a later step from scoring the same one twice.
        if (pod.radius >= 0 && std::abs(ix - pod.drawX) <= pod.size && std::abs(iy - pod.drawY) <= pod.size) {
          WaitMusicDone();
          g.statusLabelsDrawn = g.TRUE;
          AddPoint(kStatusX, kStatusY);
          pod.radius = -1;
        }
      }
      x += dx;
      y += dy;
    }
  }
  PointerOff();
  // The stored position and the real pointer are moved together, so the two agree on where the
  // guard should aim next.
  g.mouseX = RandomBetween(static_cast<int16>(g.playArea.minX + 5), static_cast<int16>(g.playArea.maxX - 5));
  g.mouseY = RandomBetween(static_cast<int16>(g.playArea.minY + 5), static_cast<int16>(g.playArea.maxY - 5));
  kit::MouseMoveTo(g.mouseX, g.mouseY);
  WaitMusicDone();
}

int PanOffsetStep(int offset, int speed) {
  // At speed -3 an offset of 0 becomes -1, wraps to 318 and is cut to 316. At speed 3 an offset of
  // 316 becomes 317 and falls back to 316.
  offset += speed > 0 ? 1 : speed < 0 ? -1 : 0;
  while (offset < 0) offset += 319;
  while (offset >= 319) offset -= 319;
  // The display origin moves in steps of 4 in this mode: a step right is rounded away again.
  return offset / 4 * 4;
}

void FrontierPanStep(Play& play) {
  const GameState& g = G();
  // In the test panning waits until 25 chances are used, and in both modes it starts only outside
  // steady mode.
  if (play.panSpeed == 0 && RandomFraction() < 0.1f && !play.steadyMode && (play.demo() || g.chancesUsed >= 25))
    play.panSpeed = 1;
  if (RandomFraction() < 0.0333f) play.panSpeed += play.panSpeed > 0 ? 1 : play.panSpeed < 0 ? -1 : 0;
  // Past 12 in either direction the speed restarts at 1 the other way.
  if (play.panSpeed > 12) play.panSpeed = -1;
  if (play.panSpeed < -12) play.panSpeed = 1;
  play.panOffset = PanOffsetStep(play.panOffset, play.panSpeed);
  if (play.steadyMode) {
    play.panSpeed = 0;
    play.panOffset = 0;
  }
  kit::PanScreen(play.panOffset, 0);
}

void ScatterEllipses() {
  const PlayArea& area = G().playArea;
  for (int i = 0; i < 100; ++i) {
    const int x = RandomBetween(area.minX, area.maxX);
    const int y = RandomBetween(area.minY, area.maxY);
    kit::MoveTo(x, y);
    kit::SetColor(RandomBetween(0, 255));
    const int rx = RandomBetween(1, 30);
    const int ry = RandomBetween(1, 20);
    kit::DrawEllipse(rx, ry);
  }
}

}  // namespace zorbles::frontier

namespace zorbles {

void RunFrontierTest() {
  using namespace frontier;
  GameState& g = G();
  Play play;
  play.paletteParty = false;
  play.sparkleMode = false;
  kit::PlayMusic("mbmlt255l64o2");
  // The test opens in steady mode, which RunWave may end after any wave; the demonstration opens
  // in it half the time.
  play.steadyMode = true;
  if (play.demo()) play.steadyMode = RandomFraction() < 0.5f;
  PointerOff();
  SetUpBackdrop();
  SetFrontierPalette();
  play.panSpeed = 0;
  play.panOffset = 0;
  PollMouse();
  for (play.wave = 1; play.wave <= kWaves; ++play.wave)
    if (!RunWave(play)) break;
  CloseVortexScreen();
  g.testDone = g.TRUE;
}

}  // namespace zorbles
