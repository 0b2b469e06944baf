/*
 * Checks the wipes that bring the hidden page onto the visible one, both by the time they take and
 * by the picture they leave. Each round sets up two differing pages, measures a reveal on the
 * platform's clock in ticks, and then compares the pages byte for byte. Delays are given in Stall
 * units, and MeasureSpeed tells how many of these make a tick, so the expected times hold at
 * whatever speed is measured.
 */
#include "common/reveal.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/game_state.h"
#include "common/input.h"
#include "game/function_keys.h"
#include "platform/kit/clock.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/platform.h"
#include "support/game_fixture.h"

namespace {

using zorbles::G;

class RevealTest : public testing_support::GameTest {
 protected:
  // A hidden page every pixel of which differs from its neighbours, and a visible page of junk.
  void Prepare() {
    kit::Page& hidden = *kit::Kit().pages[1];
    // Values run from 1 to 251 and start over. As 320 is no multiple of 251, a pixel also differs
    // from the one below it (by 69 places in the cycle), so a row copied to the wrong place shows
    // up.
    for (int i = 0; i < kit::kPageBytes; ++i) hidden[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(1 + i % 251);
    kit::Kit().pages[0]->fill(7);
    kit::SetHiddenPage(1);
    kit::SetActivePage(0);
  }
  static bool ScreenIsHiddenPage() { return *kit::Kit().pages[0] == *kit::Kit().pages[1]; }
  static double Ticks(const std::function<void()>& reveal) {
    const std::int64_t start = kit::Platform::Get().NowMicros();
    reveal();
    return static_cast<double>(kit::Platform::Get().NowMicros() - start) / 1e6 * kit::kTicksPerSecond;
  }
};

TEST_F(RevealTest, EveryWipeEndsWithTheWholeHiddenPageInItsTime) {
  // With a delay of one tick's Stall units the wipes take 20, 40, 20 and 8 ticks.
  const int tick = kit::MeasureSpeed();
  struct Case {
    const char* name;
    std::function<void()> reveal;
    double ticks;
  };
  // The times are pauses times delay: 200 pauses of a fifth of a tick make 40 ticks for the upward
  // wipe, and 4 pauses of two ticks make 8 for the interlaced one.
  const Case cases[] = {
      {"ragged bands", [&] { zorbles::RevealRaggedBands(static_cast<std::uint16_t>(tick)); }, 20},
      {"upward", [&] { zorbles::RevealUpward(static_cast<std::uint16_t>(tick / 5)); }, 40},
      {"from the centre", [&] { zorbles::RevealFromCentre(static_cast<std::uint16_t>(tick)); }, 20},
      {"interlaced", [&] { zorbles::RevealInterlaced(static_cast<std::uint16_t>(2 * tick)); }, 8},
      {"instant", [&] { zorbles::RevealInstant(0); }, 0},
  };
  for (const Case& c : cases) {
    Prepare();
    // The pauses, plus the copying time the screen writes cost as on the era's card.
    const double ticks = Ticks(c.reveal);
    EXPECT_GT(ticks, c.ticks - 0.5) << c.name;
    EXPECT_LT(ticks, c.ticks + 1.5) << c.name;
    EXPECT_TRUE(ScreenIsHiddenPage()) << c.name;
  }
}

TEST_F(RevealTest, DelaysAreUnsigned16BitCounts) {
  Prepare();
  // 2 x 32767 units: more than a signed 16-bit number holds, still a pause of that length.
  const double ticks = Ticks([] { zorbles::RevealInterlaced(65534); });
  EXPECT_NEAR(ticks, 4 * 65534.0 / kit::MeasureSpeed(), 0.5);
}

TEST_F(RevealTest, SpeedZeroCopiesAtOnceAndAnyOtherSpeedPauses) {
  G().speed = 0;
  for (int i = 0; i < 8; ++i) {
    // The pages must be set up again each round: after one reveal they are equal, and the
    // comparison would pass even if nothing were copied.
    Prepare();
    EXPECT_LT(Ticks([] { zorbles::RevealHiddenPage(); }), 1.0) << "only the erase and the copy";
    EXPECT_TRUE(ScreenIsHiddenPage());
  }
  G().speed = static_cast<std::int16_t>(kit::MeasureSpeed());
  for (int i = 0; i < 8; ++i) {
    Prepare();
    // 7.5 lies just under the 8 ticks of the shortest pausing wipe timed above.
    EXPECT_GT(Ticks([] { zorbles::RevealHiddenPage(); }), 7.5);
    EXPECT_TRUE(ScreenIsHiddenPage());
  }
}

TEST_F(RevealTest, AWipeInterruptedByTheHowToScreenGoesOnWhereItWas) {
  Start("at 0.3 key F5\nat 1 click 100 100\n");
  zorbles::InstallEventTraps();
  zorbles::KeysOn(2, 14);
  Prepare();
  // F5 comes at 0.3 seconds, while the bands are still being copied, and the click at 1 second.
  // The how-to screen thus adds about 0.7 seconds to the 20 ticks, of which the check asks for
  // 0.6.
  const double ticks = Ticks([] { zorbles::RevealRaggedBands(static_cast<std::uint16_t>(kit::MeasureSpeed())); });
  EXPECT_NE(trace().find("picture \"how2.pcx\""), std::string::npos);
  EXPECT_GT(ticks, 20 + 0.6 * kit::kTicksPerSecond) << "the wipe waited for the screen";
  EXPECT_TRUE(ScreenIsHiddenPage());
}

}  // namespace
