#pragma once
// Tests 2 and 3: tag the wandering alien ship on its bright red panels (test 2), or steer a ship
// of your own onto it (test 3). The shell calls one step per clock tick until testDone.
#include <cstdint>

namespace zorbles {

// One step of whichever of tests 2 and 3 is current; the first of a run sets it up.
void RocketsStep();

// What the module keeps from step to step; positions are bottom-left corners of the ships.
struct RocketsState {
  std::int16_t alienX = 0, alienY = 0;
  std::int16_t alienDX = 0, alienDY = 0;  // each -2..2 a step
  std::int16_t image = 0;                 // 1..6, for both ships
  std::int16_t oldAlienX = 0, oldAlienY = 0;
  std::int16_t playerX = 0, playerY = 0;  // tracked in both tests, drawn only in test 3
  std::int16_t oldPlayerX = 0, oldPlayerY = 0;
  std::int16_t prevMouseX = 0, prevMouseY = 0;
  float turnProb = 0;    // kept from run to run
  float changeProb = 0;  // kept from run to run
  float lastChangeTime = 0;
  float chancesEndTime = -1;  // -1 until the last chance is spent
};

RocketsState& Rockets();

}  // namespace zorbles
