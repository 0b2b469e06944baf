/*
 * Checks entering the player's name in three layers: the board that turns a point into a key, the
 * filter that turns a typed key into a name character, and the whole entry that uses them. The
 * entry tests hand a script of timed keys and clicks to Start, which must come before
 * EnterPlayerName, and then read three results: the padded name in the global state, the saved
 * player file, and the trace of texts and sounds. The player file is named without a path, so a
 * scratch folder lives as long as each of those tests.
 */
#include "shell/name_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game_state.h"
#include "platform/kit/kit_state.h"
#include "support/game_fixture.h"
#include "support/scratch_folder.h"

namespace {

using testing_support::ScratchFolder;
using zorbles::G;

class LetterBoardTest : public testing_support::GameTest {};

TEST_F(LetterBoardTest, EachPointGivesItsKeyAndTheLaterKeyWinsOnSharedPixels) {
  struct Case {
    int x, y;
    char result;  // 'x': no key there, the pending key stays
  };
  // Neighbouring points pin the edges of a key: (50, 25) is still A while (51, 0) is already B,
  // and (300, 0) is J while (301, 0) has no key.
  const Case cases[] = {
      {130, 90, 27},  {180, 120, 27}, {185, 90, 0},   {289, 120, 0},   {290, 120, 'Z'}, {290, 100, 'Y'},  {181, 100, 'x'}, {32, 93, ' '},
      {112, 117, ' '}, {20, 0, 'A'},  {50, 25, 'A'},  {51, 0, 'B'},   {300, 0, 'J'},   {301, 0, 'x'},
      {26, 122, 'K'}, {271, 148, '.'}, {246, 130, '-'}, {245, 130, 'R'}, {0, 25, 'S'},  {0, 125, 'V'},   {319, 47, 'W'},
      {319, 125, 'Z'},
      // Shared edges: the side keys come after both rows of letters.
      {20, 25, 'S'},  {25, 25, 'S'},  {26, 25, 'A'},  {20, 24, 'A'},  {290, 25, 'W'},  {300, 25, 'W'},
      {289, 25, 'J'}, {25, 122, 'V'}, {25, 126, 'K'}, {290, 125, 'Z'}, {300, 122, 'Z'}, {289, 122, '.'},
      {20, 150, '\''}, {190, 160, ')'}, {191, 160, '+'}, {225, 170, '+'}, {226, 150, '\\'}, {285, 150, '/'},
      {286, 150, 'x'}, {20, 175, '0'}, {195, 199, '5'}, {196, 175, '6'}, {310, 199, '9'}, {311, 199, 'x'},
      {19, 10, 'x'},  {10, 10, 'x'},  {26, 50, 'x'},  {160, 171, 'x'}, {160, 149, 'x'}, {-1, 0, 'x'},
  };
  for (const Case& c : cases) {
    // None of the expected board keys is a lower-case x, so a key that comes back as x was left
    // untouched.
    std::string key = "x";
    zorbles::LetterBoardKey(c.x, c.y, key);
    // Building the string from a count and a character keeps the zero key of (185, 90) as one
    // byte; a C string would end there and be empty.
    EXPECT_EQ(key, std::string(1, c.result)) << "at " << c.x << "," << c.y;
  }
}

TEST(NameKeyTest, OnlyPrintableKeysReachTheName) {
  // Enter and Esc pass through unchanged, while other control bytes and bytes above 0x7e become an
  // empty string. The entries starting with a zero byte are given an explicit length, since a
  // plain literal would stop at that byte.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a", "A"},  {"Z", "Z"},     {"7", "7"},         {" ", " "},       {"~", "~"},   {"\x1b", "\x1b"},
      {"\r", "\r"}, {"", ""},      {"\t", ""},         {"\b", ""},       {"\x7f", ""}, {std::string(1, '\0'), ""},
      {"\xe9", ""}, {std::string("\0H", 2), ""},       {std::string("\0\x85", 2), ""},
  };
  for (const auto& [typed, taken] : cases) EXPECT_EQ(zorbles::NameKey(typed), taken) << testing::PrintToString(typed);
}

class NameEntryTest : public testing_support::GameTest {
 protected:
  // Runs the name entry with this script; returns playerName.
  std::string Enter(const std::string& script) {
    Start(script);
    zorbles::EnterPlayerName();
    return G().playerName;
  }
  // The name must have at most 15 characters, because the subtraction is unsigned and would wrap.
  // AB gets 13 blanks.
  static std::string Padded(const std::string& name) { return name + std::string(15 - name.size(), ' '); }
  // Page 0 is stored row after row, 320 pixels each, so (55, 69) is element 69 * 320 + 55 = 22135.
  static int Pixel(int x, int y) { return kit::Kit().pages[0]->at(static_cast<std::size_t>(y * 320 + x)); }
  ScratchFolder folder_{"names"};
};

TEST_F(NameEntryTest, TypedKeysBecomeTheNameInUpperCase) {
  EXPECT_EQ(Enter("at 1 type ab\nat 2 key Enter\n"), Padded("AB"));
  // The file takes the name without its padding, then an empty second line.
  EXPECT_EQ(ScratchFolder::Read("ZORBLES.pl"), "AB\r\n\r\n");
  const std::string t = trace();
  EXPECT_NE(t.find("text 0 6 6 12 \"What is your name?\""), std::string::npos) << t;
  EXPECT_NE(t.find("tone 222 0.1"), std::string::npos) << "the beep";
  EXPECT_NE(t.find("text 0 9 7 15 \"AB\""), std::string::npos);
  // The two notes rise with the length of the name.
  EXPECT_NE(t.find("music \"mbmnt255l16n=18\""), std::string::npos);
  // The first note is 17 plus the length and the second is twice the first: 18 and 36 after A, 19
  // and 38 after AB.
  EXPECT_NE(t.find("music \"mbmnt255l32n=36\""), std::string::npos);
  EXPECT_NE(t.find("music \"mbmnt255l16n=19\""), std::string::npos);
  EXPECT_NE(t.find("music \"mbmnt255l32n=38\""), std::string::npos);
  EXPECT_NE(t.find("music \"mbmlt255o3l64cdefgabagfedcdefgabagfedcdefgab\""), std::string::npos);
  EXPECT_EQ(Pixel(55, 69), 12) << "the name field";
  EXPECT_EQ(Pixel(179, 81), 12);
}

TEST_F(NameEntryTest, ClicksOnTheBoardSpellTheNameAndFinish) {
  // The last click lies between (130, 90) and (180, 120), which the board maps to 27, so it ends
  // the entry as the Esc key does.
  const std::string script =
      "at 1 click 300 110\n"   // Z
      "at 2 click 250 130\n"   // -
      "at 3 click 50 100\n"    // a blank in the name
      "at 4 click 180 190\n"   // 5
      "at 5 click 10 190\n"    // beside the board: nothing
      "at 6 click 150 100\n";  // finish
  EXPECT_EQ(Enter(script), Padded("Z- 5"));
  EXPECT_EQ(ScratchFolder::Read("ZORBLES.pl"), "Z- 5\r\n\r\n");
}

TEST_F(NameEntryTest, TheClearKeyEmptiesTheName) {
  // The click at (200, 100) hits the board's zero key, which clears ABC. Esc then accepts the name
  // just like Enter.
  EXPECT_EQ(Enter("at 1 type abc\nat 2 click 200 100\nat 3 type d\nat 4 key Esc\n"), Padded("D"));
  const std::string t = trace();
  const std::size_t cleared = t.find("text 0 9 7 15 \"ABC\"");
  ASSERT_NE(cleared, std::string::npos) << t;
  // Searching from the earlier match proves that D was drawn after ABC, as a name of its own.
  EXPECT_NE(t.find("text 0 9 7 15 \"D\"", cleared), std::string::npos);
}

TEST_F(NameEntryTest, TheSixteenthCharacterIsIgnored) {
  EXPECT_EQ(Enter("at 1 type abcdefghijklmnopq\nat 2 key Enter\n"), "ABCDEFGHIJKLMNO");
  // Fifteen characters play note 17 + 15 = 32. If the ignored p or q sounded with the length still
  // at 15, the first and last match would differ.
  EXPECT_EQ(trace().find("n=32\""), trace().rfind("n=32\"")) << "no tone for a key that is not taken";
}

TEST_F(NameEntryTest, ABlankFirstKeyIsIgnoredAndTrailingBlanksGo) {
  EXPECT_EQ(Enter("at 1 key Space\nat 2 type a b  \nat 3 key Enter\n"), Padded("A B"));
  // Padding would hide leftover blanks in playerName, so the file is what shows that the trailing
  // ones were cut and the inner one kept.
  EXPECT_EQ(ScratchFolder::Read("ZORBLES.pl"), "A B\r\n\r\n");
}

TEST_F(NameEntryTest, KeysThatAreNotCharactersNeverReachTheName) {
  // Backspace does not delete either: the a typed before it is still there at the end.
  EXPECT_EQ(Enter("at 1 type a\nat 2 key Up\nat 3 key Tab\nat 4 key Backspace\nat 5 type b\nat 6 key Enter\n"),
            Padded("AB"));
  EXPECT_EQ(ScratchFolder::Read("ZORBLES.pl"), "AB\r\n\r\n");
}

TEST_F(NameEntryTest, EnterAtOnceTakesTheLastPlayerOrPlayer) {
  EXPECT_EQ(Enter("at 1 key Enter\n"), Padded("PLAYER")) << "no player file";
  EXPECT_EQ(ScratchFolder::Read("ZORBLES.pl"), "PLAYER\r\n\r\n");

  ScratchFolder::Write("ZORBLES.pl", "  ZED  \r\nline two is never read\r\n");
  // The ignored blank leaves the name empty, so Enter still falls back to the file, whose first
  // line is trimmed at both ends.
  EXPECT_EQ(Enter("at 1 key Space\nat 2 key Enter\n"), Padded("ZED"));
  EXPECT_EQ(ScratchFolder::Read("ZORBLES.pl"), "ZED\r\n\r\n");

  ScratchFolder::Write("ZORBLES.pl", "   \r\nANN\r\n");
  EXPECT_EQ(Enter("at 1 key Enter\n"), Padded("PLAYER")) << "only line 1 counts";
}

TEST_F(NameEntryTest, AnUnwritableFolderKeepsTheNameAndTheOldFile) {
  // A folder in the player file's place cannot be replaced by a file.
  std::filesystem::create_directory("ZORBLES.pl");
  EXPECT_EQ(Enter("at 1 type ann\nat 2 key Enter\n"), Padded("ANN"));
  EXPECT_TRUE(std::filesystem::is_directory("ZORBLES.pl"));
}

TEST_F(NameEntryTest, SilentWithSoundOff) {
  // The steps of Enter are written out here so that sound can be switched off between Start and
  // the entry.
  Start("at 1 type ab\nat 2 key Enter\n");
  G().soundOn = G().FALSE;
  zorbles::EnterPlayerName();
  EXPECT_EQ(G().playerName, Padded("AB"));
  EXPECT_EQ(trace().find("music"), std::string::npos) << trace();
  EXPECT_EQ(trace().find("tone"), std::string::npos);
}

}  // namespace
