#pragma once
// The star field of tests 2 and 3 and the frames that put the ships over it. Page 2 holds the
// clean field over the play area; page 3 is where a drifted frame is composed.
#include <cstdint>

namespace zorbles {

struct StarDrift {
  std::int16_t jitterX = 0, jitterY = 0;  // pixels right and down per drift frame, 0..2
  float jitterProb = 0;                   // kept from run to run
  std::int16_t stepCounter = 0;           // 2, 1, 0: every third step has no drift
  std::int16_t frameCounter = 0;          // kept from run to run: at most every other frame drifts
};

StarDrift& Drift();

// Where a ship is to be drawn and where it was drawn the frame before (bottom-left corners).
struct ShipPlace {
  int x, y, oldX, oldY;
};

// A fresh field on page 2, copied into the play area of page 0; no drift chosen yet.
void StartStarField();
// May choose a drift while both are 0.
void PickStarDrift(std::int16_t& jitterX, std::int16_t& jitterY);
// The ships at their new places, the field drifted by (shiftX, shiftY) when this is a drift frame.
// The player's ship is drawn only in test 3.
void DrawShipFrame(int shiftX, int shiftY, ShipPlace alien, int image, ShipPlace player);
// DrawShipFrame with the drift of this step: none on every third step.
void DrawScheduledFrame(ShipPlace alien, int image, ShipPlace player);

}  // namespace zorbles
