#include "skilltests/star_field.h"

#include <cstdlib>

#include "common/game_state.h"
#include "common/random.h"
#include "platform/kit/kit.h"
#include "shell/pointer.h"
#include "skilltests/ship_images.h"

namespace zorbles {
namespace {

constexpr int kScreenPage = 0;
constexpr int kCleanFieldPage = 2;
constexpr int kWorkPage = 3;
constexpr int kStarColour = 7;
constexpr int kRedStarColour = 12;
constexpr int kFirstStars = 333;

void RestoreShipBox(int x, int y) {
  kit::TransferRect(x, x + kShipImageSide - 1, y - kShipImageSide + 1, y, x, y, kCleanFieldPage, kScreenPage);
}

// Mostly grey; now and then a colour, and rarely the bright red that test 2 scores on.
int NewStarColour() {
  if (RandomFraction() < 0.04f) return RandomBetween(9, 11);
  if (RandomFraction() < 0.04f) return RandomBetween(13, 255);
  if (RandomFraction() < 0.005f) return kRedStarColour;
  return kStarColour;
}

// Each ship's old box comes back from the clean field before it is drawn anew, so the player's
// restore can take pixels off an alien drawn just before it.
void DrawPlainFrame(ShipPlace alien, int image, ShipPlace player) {
  Drift().frameCounter = 2;
  HidePointer();
  RestoreShipBox(alien.oldX, alien.oldY);
  kit::SetActivePage(kScreenPage);
  DrawShip(image, alien.x, alien.y);
  ShowPointer();
  if (G().currentTest == 3) {
    HidePointer();
    RestoreShipBox(player.oldX, player.oldY);
    DrawShip(image, player.x, player.y);
    ShowPointer();
  }
}

// The field moves right and down on page 3, the opened strips get a few new stars, and that
// becomes the clean field; the ships go on top and the play area goes to the screen at once.
void DrawDriftFrame(int shiftX, int shiftY, ShipPlace alien, int image, ShipPlace player) {
  const PlayArea& a = G().playArea;
  HidePointer();
  kit::SetActivePage(kCleanFieldPage);
  kit::TransferRect(a.minX, a.maxX - shiftX, a.minY, a.maxY - shiftY, a.minX + shiftX, a.maxY, kCleanFieldPage,
                    kWorkPage);
  kit::SetActivePage(kWorkPage);
  kit::SetColor(0);
  if (shiftX > 0) kit::FillRect(a.minX, a.minX + shiftX - 1, a.minY, a.maxY);
  if (shiftY > 0) kit::FillRect(a.minX, a.maxX, a.minY, a.minY + shiftY - 1);
  kit::SetColor(NewStarColour());
  const int stars = std::abs(shiftX) + std::abs(shiftY);
  for (int n = 0; n < stars; ++n) {
    if (shiftX > 0) {
      const int x = RandomBetween(a.minX, static_cast<std::int16_t>(a.minX + shiftX - 1));
      kit::PlotPoint(x, RandomBetween(a.minY, a.maxY));
    }
    if (shiftY > 0) {
      const int x = RandomBetween(a.minX, a.maxX);
      kit::PlotPoint(x, RandomBetween(a.minY, static_cast<std::int16_t>(a.minY + shiftY - 1)));
    }
  }
  kit::CopyPage(kWorkPage, kCleanFieldPage);
  DrawShip(image, alien.x, alien.y);
  if (G().currentTest == 3) DrawShip(image, player.x, player.y);
  kit::TransferRect(a.minX, a.maxX, a.minY, a.maxY, a.minX, a.maxY, kWorkPage, kScreenPage);
  ShowPointer();
}

}  // namespace

StarDrift& Drift() {
  static StarDrift drift;
  return drift;
}

void StartStarField() {
  const PlayArea& a = G().playArea;
  kit::SetActivePage(kCleanFieldPage);
  kit::EraseActivePage();
  kit::SetColor(kStarColour);
  // Sown over the whole screen; the clip region keeps those that fall in the play area.
  for (int n = 0; n < kFirstStars; ++n) {
    const int x = RandomBetween(0, 319);
    kit::PlotPoint(x, RandomBetween(0, 199));
  }
  kit::TransferRect(a.minX, a.maxX, a.minY, a.maxY, a.minX, a.maxY, kCleanFieldPage, kScreenPage);
  kit::SetActivePage(kScreenPage);
  StarDrift& drift = Drift();
  drift.jitterX = drift.jitterY = 0;
  drift.stepCounter = 0;
}

void PickStarDrift(std::int16_t& jitterX, std::int16_t& jitterY) {
  StarDrift& drift = Drift();
  const bool renew = RandomFraction() < 0.01f;
  if (drift.jitterProb < 0.05f || renew) drift.jitterProb = RandomFraction() * RandomFraction() * 0.2f + 0.05f;
  if (RandomFraction() < drift.jitterProb) {
    while (jitterX == 0 && jitterY == 0) {
      jitterX = RandomBetween(0, 2);
      jitterY = RandomBetween(0, 2);
    }
  }
}

void DrawShipFrame(int shiftX, int shiftY, ShipPlace alien, int image, ShipPlace player) {
  StarDrift& drift = Drift();
  --drift.frameCounter;
  if (drift.frameCounter >= 1 && (shiftX != 0 || shiftY != 0))
    DrawDriftFrame(shiftX, shiftY, alien, image, player);
  else
    DrawPlainFrame(alien, image, player);
}

void DrawScheduledFrame(ShipPlace alien, int image, ShipPlace player) {
  StarDrift& drift = Drift();
  --drift.stepCounter;
  int shiftX = 0, shiftY = 0;
  if (drift.stepCounter < 0) {
    drift.stepCounter = 2;
  } else {
    PickStarDrift(drift.jitterX, drift.jitterY);
    shiftX = drift.jitterX;
    shiftY = drift.jitterY;
  }
  DrawShipFrame(shiftX, shiftY, alien, image, player);
}

}  // namespace zorbles
