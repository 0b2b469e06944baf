#pragma once
// The pieces of test 4, open to the unit tests: the pod slots, one slot's turn, the torpedo.
#include <array>
#include <cstdint>
#include <string>

namespace zorbles::vortex {

inline constexpr int kSlots = 10;
inline constexpr int kCentreX = 159, kCentreY = 99;
inline constexpr float kSpawnRadius = 100;
inline constexpr float kBaseDecay = 0.000001f;

struct Pod {
  float radius = 0;  // 0: the slot is empty
  float angle = 0, age = 0, decay = 0;
  int drawX = 0, drawY = 0;
  int colour = 0;
};

struct Torpedo {
  float x = -1, y = -1;
  int ix = 0, iy = 0;
  float vx = 0, vy = 0;
};

// What one call of the test keeps.
struct Play {
  std::array<Pod, kSlots + 1> pods{};  // slots 1..10
  float sx = 1.3f, sy = 0.95f;
  bool steadyMode = true;
  bool forceRelease = false;
  bool paletteParty = false;
  double lastChanceTime = -1;
  std::int16_t frameCounter = 0;
  bool cycleOver = false;
  std::string key;
  Torpedo torpedo;

  Play();  // slot colours set, everything else as at the start
  bool demo() const;
};

enum class Turn { kGoOn, kLeave, kFrameOver };

void SetVortexPalette();
// A pod in slot i: radius 100, angle -5, age -5, the given decay, one chance spent.
void Release(Play& play, int i, float decay);
// One frame of ten slot turns, with the steady wait; false when the test or the demonstration is
// to be left. A demonstration's cycle is over when it sets cycleOver.
bool RunFrame(Play& play);
// One slot's turn of a frame: keys and clicks, the end rules, swallow, release, motion, drawing.
Turn SlotTurn(Play& play, int i);
// A torpedo from the launcher through the pointer, scoring every pod it passes.
void FireTorpedo(Play& play);
void CountChance(Play& play);

}  // namespace zorbles::vortex
