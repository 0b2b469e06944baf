#include "autoplay/player.h"

#include "autoplay/screen_text.h"

namespace zorbles::autoplay {
namespace {

// Where the panels print: a line a text row from row 7, in column 5; the title in column 7.
constexpr int kPanelColumn = 5, kTitleColumn = 7, kFirstRow = 7, kLastRow = 19;
constexpr char kTitle[] = "Space Zorble Skill Test";
constexpr int kTitleDigitColumn = kTitleColumn + static_cast<int>(sizeof kTitle - 1) + 1;  // after a blank
// A click anywhere in the play area moves a picture or a panel on; the top bar is kept clear of.
constexpr int kNeutralX = 153, kNeutralY = 111;
constexpr int kNextTestX = 198, kNextTestY = 92;
constexpr std::int64_t kClickGapMicros = 500'000;
constexpr char kName[] = "ROBOT";

}  // namespace

void Player::Look(std::int64_t nowMicros, const Screen& screen, Hand& hand) {
  if (ShowsText(screen, 12, 12, "Quit?   YES     NO")) {
    const bool done = options_.runs > 0 && runsPlayed_ >= options_.runs;
    hand.Key(done ? 'Y' : 'N', 0);
    return;
  }
  if (strategy_) {
    if (!ShowsText(screen, kFirstRow, kPanelColumn, "Session Test")) {
      strategy_->Look(nowMicros, screen, hand);
      return;
    }
    strategy_.reset();
  }
  if (ShowsText(screen, 6, 6, "What is your name?")) {
    if (!nameTyped_) {
      hand.Type(kName);
      hand.Key(13, 28);
      nameTyped_ = true;
    }
    return;
  }
  if (!ReadPanel(nowMicros, screen, hand)) ClickToGoOn(nowMicros, hand);
}

bool Player::ReadPanel(std::int64_t nowMicros, const Screen& screen, Hand& hand) {
  if (FindTextRow(screen, kPanelColumn, "Click mouse to start!", kFirstRow, kLastRow)) {
    // The runs asked for are over, their scores in the table: leave through the quit box.
    if (options_.runs > 0 && runsPlayed_ >= options_.runs) {
      if (nowMicros - lastClickMicros_ >= kClickGapMicros) {
        hand.Key(27, 1);
        lastClickMicros_ = nowMicros;
      }
      return true;
    }
    if (ShowsText(screen, kFirstRow, kTitleColumn, kTitle))
      test_ = ReadDigit(screen, kFirstRow, kTitleDigitColumn).value_or(0);
    starting_ = true;
    summarised_ = false;
    ClickToGoOn(nowMicros, hand);
    return true;
  }
  if (starting_) {
    // Both start clicks were taken: the test is on.
    starting_ = false;
    strategy_ = StrategyFor(test_);
    if (strategy_) strategy_->Look(nowMicros, screen, hand);
    return true;
  }
  if (FindTextRow(screen, kPanelColumn, "Same Test     Next Test", kFirstRow, kLastRow)) {
    if (nowMicros - lastClickMicros_ >= kClickGapMicros) {
      hand.Click(kNextTestX, kNextTestY);
      lastClickMicros_ = nowMicros;
    }
    return true;
  }
  if (FindTextRow(screen, kPanelColumn, "Click to Update Space Log", kFirstRow, kLastRow)) {
    if (!summarised_) ++runsPlayed_;
    summarised_ = true;
    ClickToGoOn(nowMicros, hand);
    return true;
  }
  return false;
}

void Player::ClickToGoOn(std::int64_t nowMicros, Hand& hand) {
  if (nowMicros - lastClickMicros_ < kClickGapMicros) return;
  hand.Click(kNeutralX, kNeutralY);
  lastClickMicros_ = nowMicros;
}

}  // namespace zorbles::autoplay
