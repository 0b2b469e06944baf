// The function keys, the timer and which trap is on when.
#include "game/function_keys.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/game_state.h"
#include "common/input.h"
#include "platform/kit/events.h"
#include "platform/kit/clock.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "platform/music/sound.h"
#include "platform/kit/kit_state.h"
#include "platform/kit/runtime_error.h"
#include "shell/pictures.h"
#include "game/top_bar.h"
#include "support/game_fixture.h"

namespace {

using zorbles::G;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The traps as start-up leaves them: handlers installed, keys 2..14 on, F1, the timer and the
// music off.
class FunctionKeysTest : public testing_support::GameTest {
 protected:
  void StartGame(const std::string& script) {
    Start(script);
    trace_.str("");
    zorbles::InstallShellHooks();
    zorbles::InstallEventTraps();
    zorbles::KeysOn(2, 14);
  }
  static bool On(int key) { return kit::IsTrapOn(kit::KeyTrap(key)); }
};

TEST_F(FunctionKeysTest, StartUpInstallsTheHandlersWithOnlyF2On) {
  Start("");
  G().soundOn = G().FALSE;
  G().mouseReadoutOn = G().TRUE;
  zorbles::InstallEventTraps();
  EXPECT_EQ(G().soundOn, G().TRUE);
  EXPECT_EQ(G().mouseReadoutOn, G().FALSE);
  for (int key = 1; key <= 14; ++key) EXPECT_EQ(On(key), key == 2) << key;
  EXPECT_FALSE(kit::IsTrapOn(kit::Trap::kTimer));
}

TEST_F(FunctionKeysTest, F2IsSwallowedByItsTrap) {
  Start("at 1 key F2\n");
  zorbles::InstallEventTraps();
  zorbles::WaitClickOrKey(5);
  EXPECT_NEAR(kit::SecondsSinceMidnight() - 12 * 3600, 5.0, 0.1) << "F2 did not end the wait";
}

TEST_F(FunctionKeysTest, F1IsOffUntilTheHowToScreenHasBeenUsed) {
  StartGame("at 1 key F1\nat 2 key F5\nat 3 click 100 100\nat 4 key F1\nat 5 click 100 100\n");
  zorbles::WaitSeconds(6);
  const std::string t = trace();
  const auto howTo = t.find("picture \"how2.pcx\"");
  const auto help = t.find("picture \"pemqh.pcx\"");
  ASSERT_NE(howTo, std::string::npos);
  ASSERT_NE(help, std::string::npos);
  EXPECT_LT(howTo, help) << "F1 before the how-to screen did nothing";
  EXPECT_EQ(Count(t, "pemqh.pcx"), 1);
}

TEST_F(FunctionKeysTest, EachOfTheOtherEventsSwitchesF1On) {
  StartGame("at 1 key n\n");
  zorbles::QuitProgram();
  EXPECT_TRUE(On(1)) << "a refused quit";
  EXPECT_FALSE(kit::IsTrapOn(kit::Trap::kTimer));
  EXPECT_FALSE(kit::IsTrapOn(kit::Trap::kMusic));

  StartGame("");
  G().mouseReadoutOn = G().TRUE;
  zorbles::PollMouse();
  EXPECT_TRUE(On(1)) << "the pointer readout";

  StartGame("at 1 click 100 100\n");
  G().topBarActive = G().TRUE;
  G().mouseX = G().mouseY = 10;
  EXPECT_EQ(zorbles::TopBarClick(60, 10), G().TRUE);
  EXPECT_NE(trace().find("picture \"pemqh.pcx\""), std::string::npos) << "the help button works with F1 off";
  EXPECT_TRUE(On(1)) << "the help screen";
  int x = 0, y = 0, buttons = 0;
  kit::MouseState(x, y, buttons);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 20);
}

TEST_F(FunctionKeysTest, TopBarButtonsOnlyWhileTheBarIsLive) {
  StartGame("");
  EXPECT_EQ(zorbles::TopBarClick(100, 10), G().FALSE);
  EXPECT_EQ(G().soundOn, G().TRUE);
  G().topBarActive = G().TRUE;
  EXPECT_EQ(zorbles::TopBarClick(100, 10), G().TRUE);
  EXPECT_EQ(G().soundOn, G().FALSE);
  EXPECT_EQ(zorbles::TopBarClick(100, 22), G().FALSE) << "below the buttons";
  EXPECT_EQ(zorbles::TopBarClick(144, 10), G().FALSE) << "right of the sound button";
}

TEST_F(FunctionKeysTest, F7InsideTheHelpPictureOpensNoQuitBox) {
  StartGame("at 1 key F5\nat 2 click 1 1\nat 3 key F1\nat 4 key F7\nat 6 click 1 1\n");
  zorbles::WaitSeconds(7);
  const std::string t = trace();
  EXPECT_NE(t.find("pemqh.pcx"), std::string::npos);
  EXPECT_EQ(t.find("Quit?"), std::string::npos);
  EXPECT_EQ(t.find("trap \"key7\""), std::string::npos);
}

TEST_F(FunctionKeysTest, F10TwiceSilencesThenBeeps) {
  StartGame("at 1 key F10\nat 2 key F10\n");
  zorbles::WaitSeconds(1.5);
  EXPECT_EQ(G().soundOn, G().FALSE);
  EXPECT_EQ(trace().find(" tone "), std::string::npos) << "no beep when sound goes off";
  zorbles::WaitSeconds(1);
  EXPECT_EQ(G().soundOn, G().TRUE);
  EXPECT_EQ(Count(trace(), " tone 1000 "), 1) << trace();
}

TEST_F(FunctionKeysTest, F9SwitchesThePointerReadout) {
  StartGame("at 1 key F9\n");
  zorbles::WaitSeconds(1.5);
  EXPECT_EQ(G().mouseReadoutOn, G().TRUE);
}

TEST_F(FunctionKeysTest, EscInTheHelpScreenThenARefusedQuitLeavesTheGameScreen) {
  StartGame("at 1 key F1\nat 2 key Esc\nat 3 key n\n");
  zorbles::KeysOn(1, 1);
  // The game's screen, drawn part-way on page 2 with its own colour, clip and cursors.
  for (int i = 0; i < kit::kPageBytes; ++i) kit::Kit().pages[0]->at(static_cast<std::size_t>(i)) = static_cast<std::uint8_t>(i % 7 + 1);
  const kit::Page screen = *kit::Kit().pages[0];
  kit::SetPaletteEntry(1, 10, 20, 30);
  kit::Palette palette{};
  kit::ReadPalette(0, 256, palette.data());
  kit::SetActivePage(2);
  kit::SetColor(9);
  kit::SetClip(10, 20, 30, 40);
  kit::MoveTo(15, 35);
  kit::SetTextCell(3, 4);
  const kit::DrawingState before = kit::GetDrawingState();

  zorbles::WaitSeconds(4);
  const std::string t = trace();
  ASSERT_NE(t.find("pemqh.pcx"), std::string::npos);
  ASSERT_NE(t.find("\"Quit?   YES     NO\""), std::string::npos);
  EXPECT_EQ(*kit::Kit().pages[0], screen);
  kit::Palette after{};
  kit::ReadPalette(0, 256, after.data());
  EXPECT_EQ(after, palette);
  const kit::DrawingState now = kit::GetDrawingState();
  EXPECT_EQ(now.activePage, before.activePage);
  EXPECT_EQ(now.colour, before.colour);
  EXPECT_EQ(now.cursorX, before.cursorX);
  EXPECT_EQ(now.cursorY, before.cursorY);
  EXPECT_EQ(now.clipMinX, before.clipMinX);
  EXPECT_EQ(now.clipMaxY, before.clipMaxY);
  EXPECT_EQ(now.textRow, before.textRow);
  EXPECT_EQ(now.textColumn, before.textColumn);
}

TEST_F(FunctionKeysTest, TheHelpPictureKeepsTheScreenOnPageFive) {
  StartGame("at 1 key F1\n");
  zorbles::KeysOn(1, 1);
  kit::Kit().pages[0]->fill(3);
  kit::Kit().pages[5]->fill(0);
  zorbles::WaitSeconds(1.5);
  EXPECT_EQ(kit::Kit().pages[5]->at(1000), 3);
  EXPECT_EQ(G().topBarActive, G().TRUE) << "set after the screen, whatever it was before";
}

TEST_F(FunctionKeysTest, AConfirmedQuitLeavesTheProgram) {
  StartGame("at 1 key y\n");
  EXPECT_THROW(zorbles::QuitProgram(), kit::ProgramExit);
  EXPECT_NE(trace().find("\"MBMLT255L64O3CC#DEFF#GG#ABC\""), std::string::npos) << "the farewell jingle";
}

TEST_F(FunctionKeysTest, TimerTakesAPointAndTicks) {
  struct Case {
    std::int16_t score, after;
    std::vector<std::string> tunes;
  };
  const Case cases[] = {
      {40, 39, {"mbmlt200l8o2", "g"}},
      {51, 50, {"mbmlt200l8o2", "t255l64o3bag#gfedc#c"}},
      {16, 15, {"mbmlt200l8o2", "o3", "g"}},
      {0, 0, {"mbmlt200l8o2", "o3", "g"}},
  };
  for (const Case& c : cases) {
    StartGame("");
    G().currentTest = 6;
    G().testScores[6] = c.score;
    zorbles::TimerTick();
    EXPECT_EQ(G().testScores[6], c.after) << c.score;
    std::string tunes;
    for (const std::string& tune : c.tunes) tunes += "music \"" + tune + "\"";
    std::string seen;
    std::istringstream in(trace());
    for (std::string line; std::getline(in, line);)
      if (const auto at = line.find("music "); at != std::string::npos) seen += line.substr(at);
    // The tick alternates between g and c, so compare all but the last tune's note.
    EXPECT_EQ(seen.substr(0, seen.rfind("music")), tunes.substr(0, tunes.rfind("music"))) << c.score;
  }
  G().soundOn = G().FALSE;
  G().testScores[6] = 5;
  const std::string before = trace();
  zorbles::TimerTick();
  EXPECT_EQ(G().testScores[6], 4);
  EXPECT_EQ(trace(), before) << "silent with sound off";
}

}  // namespace
