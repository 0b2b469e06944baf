/*
 * Flies pods on a slowly closing spiral around the screen centre while the player shoots at them.
 * RunVortexTest prepares the screen and starts cycles; each cycle puts a pod in slot 1 and repeats
 * RunFrame, which gives the ten slots a turn each through SlotTurn. A turn reads input, may fly a
 * whole torpedo, then swallows, releases or moves the slot's pod. Play holds what lasts for the
 * run, while scores, chances and the mouse live in G(). Page 1 keeps the bare backdrop and page 0
 * is drawn on, so copying 1 to 0 wipes pods and trails.
 */
#include "skilltests/vortex.h"

#include <cmath>

#include "common/game_state.h"
#include "common/input.h"
#include "common/palette_store.h"
#include "common/random.h"
#include "platform/kit/clock.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "platform/music/sound.h"
#include "shell/status_line.h"
#include "skilltests/vortex_play.h"
#include "skilltests/vortex_screen.h"

namespace zorbles::vortex {
namespace {

// Indexed by slot number, so entry 0 only fills the unused slot 0.
constexpr int kSlotColours[kSlots + 1] = {0, 4, 3, 4, 5, 6, 14, 15, 9, 10, 11};
constexpr int kStatusX = 12, kStatusY = 4;
constexpr int kLauncherX = 3, kLauncherY = 196, kLauncherRadius = 4;
constexpr int kHitReach = 4;
constexpr int kCycles = 100;
const float kDegree = 4 * std::atan(1.0f) / 180;

bool Pressed() { return G().leftPresses + G().rightPresses > 0; }

void DrawStatus() {
  G().statusLabelsDrawn = G().TRUE;
  DrawStatusLine(kStatusX, kStatusY);
}

// Angle and radius become a point on an ellipse, and the disc shrinks with the radius. With maxY
// 200, a pod at radius 100 has size 5 and half 2; at angle 0 and sx 1.3 it is drawn at x 159 + 130
// + 2 = 291. The stored drawX and drawY are what FireTorpedo tests for hits.
void DrawPod(Play& play, int i, float r, float a) {
  const GameState& g = G();
  if (play.demo() && g.soundOn != g.FALSE) QueueVortexTune(0.1f, 0.1f, 0.1f, "mbmlt255l64cc#deff#gg#ab");
  const float x = kCentreX + std::cos(a * kDegree) * play.sx * r;
  const float y = kCentreY + std::sin(a * kDegree) * play.sy * r;
  int size = static_cast<int>(std::floor(r / static_cast<float>(g.playArea.maxY) * 11));
  if (size < 1) size = 1;
  const int half = size / 2;
  Pod& pod = play.pods[i];
  pod.drawX = static_cast<int>(std::floor(static_cast<float>(half) + x));
  pod.drawY = static_cast<int>(std::floor(static_cast<float>(half) + y));
  PointerOff();
  kit::SetActivePage(0);
  DrawPodDisc(pod.drawX, pod.drawY, size, pod.colour);
  if (!play.demo()) PointerOn();
  if (play.demo()) {
    if (RandomFraction() < 0.005f) play.paletteParty = !play.paletteParty;
    if (play.paletteParty && RandomFraction() < 0.25f) SetVortexPalette();
  }
}

// Swallow and release for a slot whose pod is at r; false when the demonstration's cycle is over.
bool SwallowOrRelease(Play& play, int i, float& r) {
  GameState& g = G();
  Pod& pod = play.pods[i];
  r = pod.radius;
  if (r <= 6) {
    // Only slot 1 ends a demonstration cycle; in the other slots a pod this close just empties its
    // slot.
    if (play.demo() && i == 1) {
      play.cycleOver = true;
      return false;
    }
    r = 0;
    pod.radius = 0;
  }
  if (r > 0) return true;
  // An empty slot rarely fills by itself, and not within 66 frames of the last release, because
  // Release sets frameCounter back to 0.
  bool release = RandomFraction() < 0.000866f && play.frameCounter > 66;
  if (play.forceRelease && RandomFraction() < 0.9f) release = true;
  // In the test no pod may appear once the chances are spent, not even the one a torpedo asked
  // for.
  if (!play.demo() && g.chancesUsed >= g.chancesPerTest) release = false;
  if (!release) return true;
  float decay = kBaseDecay;
  if (g.testScores[g.currentTest] > 50 || play.demo()) decay = kBaseDecay * static_cast<float>(RandomBetween(1, 10));
  Release(play, i, decay);
  r = pod.radius;
  return true;
}

// The shrink factor is applied to the already shrunken radius while age grows by 5 a turn, so the
// fall speeds up. At kBaseDecay a pod needs roughly 1060 moves from radius 100 to 6; at ten times
// that decay, about 336. An empty slot passes through with r 0 and is not drawn.
void Move(Play& play, int i, float r) {
  Pod& pod = play.pods[i];
  float a = pod.angle + 5;
  pod.age += 5;
  if (a >= 360) a -= 360;
  pod.angle = a;
  r = std::exp(-pod.age * pod.decay) * r;
  pod.radius = r;
  if (r > 0) DrawPod(play, i, r, a);
}

void WaitSince(double start, double seconds) {
  while (SecondsSince(start) < seconds) {
  }
}


// One cycle, from a fresh pod in slot 1 to its fall into the centre; false when leaving.
bool RunCycle(Play& play, int cycle, double& cycleStart) {
  GameState& g = G();
  if (!play.demo()) PointerOn();
  WaitMusicDone();
  WaitSince(cycleStart, 0.01);
  cycleStart = kit::SecondsSinceMidnight();
  if (cycle > 5 && RandomFraction() < 0.1f) play.steadyMode = !play.steadyMode;
  play.torpedo = Torpedo{};
  Pod& first = play.pods[1];
  // Same start values as in Release: Move adds 5 before it draws, so the pod first shows at angle
  // 0, age 0 and full radius.
  first.radius = kSpawnRadius;
  first.angle = -5;
  first.age = -5;
  first.decay = kBaseDecay;
  for (int i = 2; i <= kSlots; ++i) {
    play.pods[i].radius = 0;
    play.pods[i].drawX = play.pods[i].drawY = 0;
  }
  CountChance(play);
  play.sx = 1.3f;
  play.sy = 0.95f;
  if (g.chancesUsed > 0) {
    // Products of fractions lean towards 0, so the ellipse tends to stay close to its full width
    // and height.
    play.sx = 1.3f - 0.1f * RandomFraction() * RandomFraction() * RandomFraction();
    play.sy = 0.95f - 0.1f * RandomFraction() * RandomFraction();
  }
  PollMouse();
  FlushKeys();
  // A key kept from the cycle before would otherwise be acted on at the start of the first
  // SlotTurn.
  play.key.clear();
  play.frameCounter = 0;
  play.cycleOver = false;
  while (!play.cycleOver)
    if (!RunFrame(play)) return false;
  return true;
}

void SetUpBackdrop() {
  GameState& g = G();
  // DrawPod divides by this maxY to size the discs, so changing the area changes the pods too.
  g.playArea = {0, 320, 0, 200};
  kit::SetClip(0, 319, 0, 199);
  kit::SetActivePage(1);
  kit::SetColor(0);
  kit::EraseActivePage();
  DrawVortexRings(kCentreX, kCentreY, 99, RingShape::kEllipse);
  for (int star = 0; star < 99; ++star) {
    kit::SetColor(15);
    const int x = RandomBetween(g.playArea.minX, g.playArea.maxX);
    const int y = RandomBetween(g.playArea.minY, g.playArea.maxY);
    kit::PlotPoint(x, y);
  }
  kit::CopyPage(1, 0);
  kit::SetActivePage(0);
}

}  // namespace

Play::Play() {
  for (int i = 1; i <= kSlots; ++i) pods[i].colour = kSlotColours[i];
}

bool Play::demo() const { return G().currentTest == 0; }

// A frame cut short by kFrameOver still returns true: RunCycle sees cycleOver and ends the cycle
// without leaving the run. In steady mode a frame takes at least 0.05 s, so at most 20 pass in a
// second.
bool RunFrame(Play& play) {
  ++play.frameCounter;
  // Stopping at 32766 leaves room for the next increment in the 16-bit counter.
  ClampValue(play.frameCounter, 0, 32766);
  const double frameStart = kit::SecondsSinceMidnight();
  for (int i = 1; i <= kSlots; ++i) {
    const Turn turn = SlotTurn(play, i);
    if (turn == Turn::kLeave) return false;
    if (turn == Turn::kFrameOver) return true;
  }
  if (play.steadyMode) WaitSince(frameStart, 0.05);
  return true;
}

void SetVortexPalette() {
  kit::SetPaletteEntry(1, 0, 0, 31);
  kit::SetPaletteEntry(2, 0, 31, 0);
  kit::SetPaletteEntry(3, 15, 15, 15);
  kit::SetPaletteEntry(4, 31, 0, 0);
  kit::SetPaletteEntry(5, 31, 0, 31);
  kit::SetPaletteEntry(6, 0, 31, 31);
  kit::SetPaletteEntry(7, 31, 31, 31);
  kit::SetPaletteEntry(15, 63, 63, 63);
  for (int index = 16; index <= 255; ++index) {
    const int red = RandomBetween(0, 63);
    const int green = RandomBetween(0, 63);
    const int blue = RandomBetween(0, 63);
    kit::SetPaletteEntry(index, red, green, blue);
  }
  // The loop has just given 255 a random colour; FireTorpedo draws its trail in it, so it is set
  // to white again.
  kit::SetPaletteEntry(255, 63, 63, 63);
}

void Release(Play& play, int i, float decay) {
  play.forceRelease = false;
  Pod& pod = play.pods[i];
  pod.radius = kSpawnRadius;
  pod.angle = -5;
  pod.age = -5;
  pod.decay = decay;
  pod.drawX = pod.drawY = 0;
  play.frameCounter = 0;
  CountChance(play);
}

// Input is read once per slot, up to ten times a frame. An Esc read here takes effect at the start
// of the next turn, while Enter or a click acts at once: it leaves the demonstration or fires in
// the test.
Turn SlotTurn(Play& play, int i) {
  GameState& g = G();
  if (play.demo() && play.key == "\r") return Turn::kLeave;
  if (play.key == "\x1b") return Turn::kLeave;
  play.key = kit::InKey();
  if (Pressed() || play.key == "\r") {
    if (play.demo()) return Turn::kLeave;
    FireTorpedo(play);
  }
  PollMouse();
  if (!play.demo()) {
    // After the last chance is counted the player has 10 seconds left for the pods still flying.
    if (g.chancesUsed >= g.chancesPerTest && SecondsSince(play.lastChanceTime) > 10) g.testDone = g.TRUE;
    if (g.testDone != g.FALSE) return Turn::kLeave;
  }
  float r = 0;
  if (!SwallowOrRelease(play, i, r)) return Turn::kFrameOver;
  Move(play, i, r);
  return Turn::kGoOn;
}

// The whole flight happens inside this call, so the pods stand still and hits are judged by where
// they were last drawn. A pointer not to the right of and above the launcher fires nothing.
void FireTorpedo(Play& play) {
  const GameState& g = G();
  Torpedo& t = play.torpedo;
  t.x = static_cast<float>(kLauncherRadius - 1);
  const float dx = std::floor(static_cast<float>(g.mouseX) - t.x);
  if (dx <= 0) return;
  t.y = static_cast<float>(200 - kLauncherRadius);
  const float dy = std::floor(static_cast<float>(g.mouseY) - t.y);
  if (dy >= 0) return;
  kit::SetColor(15);
  kit::MoveTo(kLauncherX, kLauncherY);
  kit::DrawCircle(kLauncherRadius);
  const float d = std::sqrt(dx * dx + dy * dy);
  // The torpedo reaches the pointer after n moves. For a pointer at (159, 99), dx is 156 and dy
  // -97; with n 40 each move adds 3.9 to x and -2.425 to y.
  const float n = RandomBetween(30, 50);
  const float theta = std::atan(dy / dx);
  t.vy = -(d / n) * std::fabs(std::sin(theta));
  t.vx = std::fabs(std::cos(theta)) * d / n;
  if (g.soundOn != g.FALSE) kit::PlayMusic("mbmlt255l64o4gfedc");
  PointerOff();
  while (t.x <= 319 && t.y >= 0) {
    while (kit::NotesWaiting() > 4) {
    }
    t.x += t.vx;
    t.y += t.vy;
    t.ix = static_cast<int>(std::lrint(t.x));
    t.iy = static_cast<int>(std::lrint(t.y));
    // Read at every move: F10 during a long flight silences the rest of it at once.
    if (g.soundOn != g.FALSE) {
      kit::PlayTone(t.iy + 50, 0.1);
      kit::PlayTone(0, 0.1);
    }
    for (int j = 1; j <= kSlots; ++j) {
      Pod& pod = play.pods[j];
      if (pod.radius > 0 && std::abs(t.ix - pod.drawX) <= kHitReach && std::abs(t.iy - pod.drawY) <= kHitReach) {
        G().statusLabelsDrawn = G().TRUE;
        AddPoint(kStatusX, kStatusY);
        // Emptying the slot also keeps the next moves of this torpedo from scoring the same pod
        // again.
        pod.radius = 0;
      }
    }
    kit::MoveTo(t.ix, t.iy);
    kit::SetColor(255);
    kit::DrawCircle(1);
  }
  t = Torpedo{};
  play.forceRelease = true;
  // Wipes the trail and the pods, and the status line with them, which is why DrawStatus follows.
  kit::CopyPage(1, 0);
  DrawStatus();
  PointerOn();
}

void CountChance(Play& play) {
  GameState& g = G();
  if (g.chancesUsed >= g.chancesPerTest) return;
  ++g.chancesUsed;
  if (!play.demo()) {
    PointerOff();
    DrawStatus();
    PointerOn();
  }
  if (g.chancesUsed == g.chancesPerTest && play.lastChanceTime < 0) play.lastChanceTime = kit::SecondsSinceMidnight();
}

}  // namespace zorbles::vortex

namespace zorbles {

void RunVortexTest() {
  using namespace vortex;
  GameState& g = G();
  PointerOff();
  kit::PlayMusic("mbmlt255l64o2");
  Play play;
  g.chancesUsed = 0;
  SetUpBackdrop();
  SavePalette();
  SetVortexPalette();
  double cycleStart = kit::SecondsSinceMidnight();
  // Only the demonstration sets cycleOver, so the test spends its whole run in the first cycle.
  for (int cycle = 1; cycle <= kCycles; ++cycle)
    if (!RunCycle(play, cycle, cycleStart)) break;
  CloseVortexScreen();
}

}  // namespace zorbles
