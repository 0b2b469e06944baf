// The computer player's eyes and hand: texts read off the presented frame, and input handed to
// the platform as a person gives it.
#include <string>

#include "autoplay/hand.h"
#include "autoplay/screen.h"
#include "autoplay/screen_text.h"
#include "kit_fixture.h"
#include "platform/kit/kit.h"

namespace zorbles::autoplay {
namespace {

class ScreenTextTest : public kit::fixtures::KitFixture {
 protected:
  void SetUp() override {
    KitFixture::SetUp();
    // A full 63 in a channel has to come out of Screen as 0xFF, so entry 15 is expected below as
    // 0xFFFFFF.
    kit::SetPaletteEntry(15, 63, 63, 63);
    kit::SetPaletteEntry(12, 63, 21, 21);
    kit::SetPaletteEntry(3, 0, 42, 42);
  }
  // Fills the paper before drawing the letters, as both use the current colour. With cells counted
  // from 0, the box reaches 8 pixels past the text on each side: row 16 covers y 128 to 135, and
  // its paper y 120 to 143.
  static void Print(const std::string& text, int row, int column, int ink, int paper) {
    kit::SetColor(paper);
    kit::FillRect(column * 8 - 8, (column + static_cast<int>(text.size())) * 8 + 7, row * 8 - 8, row * 8 + 15);
    kit::SetColor(ink);
    kit::SetTextCell(row, column);
    kit::DrawText(text, static_cast<int>(text.size()));
  }
};

TEST_F(ScreenTextTest, ReadsATextInAnyColourOnlyWhereItStands) {
  Print("Space Zorble Skill Test 4", 7, 7, 15, 0);
  Print("What is your name?", 6 + 10, 6, 12, 15);  // red on white, as the name board asks
  const Screen screen(kit::Kit());
  EXPECT_TRUE(ShowsText(screen, 7, 7, "Space Zorble Skill Test"));
  EXPECT_TRUE(ShowsText(screen, 16, 6, "What is your name?"));
  // The 24 characters before the digit put it at column 7 + 24 = 31. Column 30 holds the space,
  // which reads as no digit.
  EXPECT_EQ(ReadDigit(screen, 7, 31), 4);
  struct Miss {
    int row, column;
    const char* text;
  };
  // Near misses: one column right, one row down, a wrong last digit, one wrong letter, and blanks,
  // which must not match an empty patch.
  for (const Miss miss : {Miss{7, 8, "Space Zorble Skill Test"}, Miss{8, 7, "Space Zorble Skill Test"},
                          Miss{7, 7, "Space Zorble Skill Test 5"},
                          Miss{16, 6, "What is your game?"}, Miss{2, 2, "   "}})
    EXPECT_FALSE(ShowsText(screen, miss.row, miss.column, miss.text)) << miss.text << " at " << miss.row << "," << miss.column;
  EXPECT_EQ(FindTextRow(screen, 6, "What is your name?", 7, 19), 16);
  EXPECT_EQ(ReadDigit(screen, 7, 30), std::nullopt);
}

TEST_F(ScreenTextTest, ATextOnAnotherOfItsOwnColourIsNotRead) {
  Print("Next Test", 10, 5, 3, 3);
  EXPECT_FALSE(ShowsText(Screen(kit::Kit()), 10, 5, "Next Test"));
}

TEST_F(ScreenTextTest, TheScreenIsTheVisualPageThroughThePanAndTheColours) {
  PageNo(1)[0] = 12;
  // Offset 320 * 2 + 5 is column 5 of row 2, the pixel that a pan of (5, 2) brings to the corner.
  PageNo(1)[kit::kScreenW * 2 + 5] = 15;
  kit::SetVisualPage(1);
  EXPECT_EQ(Screen(kit::Kit()).At(0, 0), kBrightRed);
  kit::Kit().panX = 5;
  kit::Kit().panY = 2;
  EXPECT_EQ(Screen(kit::Kit()).At(0, 0), 0xFFFFFFu);
  EXPECT_EQ(Screen(kit::Kit()).At(-1, 0), kBlack);
}

class HandTest : public kit::fixtures::KitFixture {};

TEST_F(HandTest, AClickMovesPressesAndLetsGoAMomentLater) {
  kit::Platform& platform = kit::Platform::Get();
  Hand hand;
  hand.Click(100, 60);
  hand.Deliver(1'000);
  EXPECT_EQ(platform.mouseX(), 100);
  EXPECT_EQ(platform.mouseY(), 60);
  EXPECT_TRUE(hand.Busy());
  hand.Deliver(10'000);
  EXPECT_TRUE(hand.Busy()) << "let go too soon";
  // The press went out at 1'000, so it must still hold 9'000 later and be over 39'000 later.
  hand.Deliver(40'000);
  EXPECT_FALSE(hand.Busy());
  EXPECT_EQ(platform.TakeButton(0).presses, 1);
  // This read and the next are the same call with different answers, so an extra ButtonBits call
  // before them would use up the held look.
  EXPECT_EQ(platform.ButtonBits() & 1, 1) << "a click shows the button held to one look";
  EXPECT_EQ(platform.ButtonBits() & 1, 0) << "and let go after it";
  EXPECT_EQ(hand.x(), 100);
}

TEST_F(HandTest, KeysArriveOneAtATimeAndThePointerFollowsTheProgram) {
  kit::Platform& platform = kit::Platform::Get();
  Hand hand;
  hand.Type("AB");
  hand.MoveTo(400, -3);
  std::string typed;
  for (std::int64_t t = 0; t <= 200'000; t += 1'000) {
    hand.Deliver(t);
    typed += platform.TakeKey();
  }
  EXPECT_EQ(typed, "AB");
  // The target (400, -3) is held to the picture's edges.
  EXPECT_EQ(platform.mouseX(), 319);
  EXPECT_EQ(platform.mouseY(), 0);
  hand.PointerMovedTo(20, 40);
  EXPECT_EQ(hand.x(), 20);
  EXPECT_EQ(hand.y(), 40);
}

}  // namespace
}  // namespace zorbles::autoplay
