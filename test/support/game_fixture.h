#pragma once
// The virtual host with the game's state as start-up leaves it: flags, mode 19 with pages 1..5,
// sound on and the standard play area. For tests of game routines.
#include <string>

#include "common/game_state.h"
#include "platform/kit/kit.h"
#include "support/virtual_host.h"

namespace testing_support {

class GameTest : public VirtualHostTest {
 protected:
  void SetUp() override { Start(""); }

  // Starts over with this script.
  void Start(const std::string& script) {
    AttachScript(script);
    zorbles::GameState& g = zorbles::G();
    g = zorbles::GameState{};
    g.TRUE = -1;
    g.UNDECIDED = 1234;
    g.soundOn = g.TRUE;
    g.screenW = 320;
    g.screenH = 200;
    g.paletteSize = 256;
    g.virtualPageCount = 5;
    g.speed = 16;
    g.playArea = {31, 275, 50, 172};
    g.chancesPerTest = 100;
    g.graduateScore = 50;
    ASSERT_EQ(kit::SetVideoMode(19), 19);
    for (int p = 1; p <= 5; ++p) ASSERT_EQ(kit::AllocVirtualPage(p), 0);
    ASSERT_GT(kit::MouseInit(), 1);
  }
};

}  // namespace testing_support
