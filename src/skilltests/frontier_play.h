#pragma once
// The pieces of test 5, open to the unit tests: waves of pods, the guard and its zap, the pan.
#include <array>
#include <cstdint>

namespace zorbles::frontier {

inline constexpr int kMaxPods = 10;
inline constexpr int kCentreX = 158, kCentreY = 98;

struct Pod {
  int radius = -1;  // -1: caught or escaped
  int endRadius = 0;
  int radialStep = 0;
  int startAngle = 0;
  float angularStep = 0;
  float angle = 0;
  float turned = 0;
  int size = 1;
  int drawX = 0, drawY = 0;
};

struct Point {
  float x = 0, y = 0;
};

// What one call of the test keeps.
struct Play {
  std::array<Pod, kMaxPods + 1> pods{};  // slots 1..n
  int n = 0;
  int wave = 0;
  int frontier = 99;
  int waveScore = 0;
  bool mirror = false;
  bool steadyMode = true;
  bool paletteParty = false;
  bool sparkleMode = false;
  int panSpeed = 0;
  int panOffset = 0;
  float guardAngle = 0;
  std::array<std::array<Point, 2>, 6> chords{};  // chords 1..5, each two ends

  bool demo() const;
};

void SetFrontierPalette();
// The pods of the coming wave: 1..10 by chancesUsed, capped by the chances left.
int TestWaveSize(int chancesUsed, int chancesPerTest);
// Pods 1..n of a new wave, no two on one start circle or with one signed angular step.
void CreatePods(Play& play);
// One frame: the pan, every pod of the wave, the guard, the keys and clicks; false when the test
// or the demonstration is to be left.
bool RunFrame(Play& play);
// One step of pod j round its circle, outwards after each full turn, and its disc drawn.
void StepPod(Play& play, int j);
void AimGuard(Play& play);
void DrawGuard(Play& play);
// A zap from the guard to the centre, catching every pod it touches; then the pointer jumps.
void FireZap(Play& play);
// The pan offset after one step at this speed: one pixel in the speed's direction, wrapped into
// 0..318, then down to a multiple of 4. A positive speed leaves it where it was.
int PanOffsetStep(int offset, int speed);
void FrontierPanStep(Play& play);
void ScatterEllipses();

}  // namespace zorbles::frontier
