#pragma once
// Tests 2 and 3 on the virtual host: the play area clipped as the shell leaves it, a fixed seed,
// the module's state as at program start, and steps called the way the shell's play loop calls them.
#include <cstdint>

#include "common/game_state.h"
#include "common/input.h"
#include "common/random.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "skilltests/rockets.h"
#include "skilltests/ship_images.h"
#include "skilltests/star_field.h"
#include "support/game_fixture.h"

namespace testing_support {

class RocketsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const zorbles::PlayArea& a = zorbles::G().playArea;
    kit::SetClip(a.minX, a.maxX, a.minY, a.maxY);
    zorbles::SeedRandom(7);
    zorbles::Rockets() = {};
    zorbles::Drift() = {};
    zorbles::BuildShipImages();
  }

  // One turn of the play loop: poll, step, and the run counts as started.
  static void Step() {
    zorbles::PollMouse();
    zorbles::RocketsStep();
    zorbles::G().testStarted = zorbles::G().TRUE;
  }

  static const kit::Page& PageNo(int page) { return *kit::Kit().pages[static_cast<std::size_t>(page)]; }
  static int Pixel(int page, int x, int y) { return PageNo(page)[static_cast<std::size_t>(y * 320 + x)]; }
  static bool InPlay(int x, int y) {
    const zorbles::PlayArea& a = zorbles::G().playArea;
    return x >= a.minX && x <= a.maxX && y >= a.minY && y <= a.maxY;
  }

  // The play area of page 2 with the ship drawn over it at (x, y), as the screen should show it.
  static kit::Page FieldWithShips(int image, int alienX, int alienY, bool withPlayer = false, int playerX = 0,
                                  int playerY = 0) {
    kit::Page expected = PageNo(2);
    const auto overlay = [&](int x0, int y0) {
      const zorbles::ShipImage& ship = zorbles::ShipImageNumber(image);
      for (int row = 0; row < 32; ++row)
        for (int column = 0; column < 32; ++column) {
          const std::uint8_t c = ship[static_cast<std::size_t>(row * 32 + column)];
          if (c != 0) expected[static_cast<std::size_t>((y0 - row) * 320 + x0 + column)] = c;
        }
    };
    overlay(alienX, alienY);
    if (withPlayer) overlay(playerX, playerY);
    return expected;
  }

  // Pixels of the play area where page 0 differs from `expected`.
  static int PlayAreaDifferences(const kit::Page& expected) {
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if (InPlay(x, y) && Pixel(0, x, y) != expected[static_cast<std::size_t>(y * 320 + x)]) ++wrong;
    return wrong;
  }
};

}  // namespace testing_support
