/*
 * Draws the list straight onto the visible page, reading the table that HighScores() holds in
 * memory. The backdrop comes first, because it covers the whole screen and its success decides the
 * colours of the text: a picture from the hs list, or stripes when none can be shown. Each entry
 * is then formatted to a fixed width and printed on its own row, and the screen stays until the
 * wait ends.
 */
#include "shell/high_score_screen.h"

#include "common/input.h"
#include "common/random.h"
#include "platform/kit/kit.h"
#include "shell/high_scores.h"
#include "shell/picture_lists.h"
#include "shell/pointer.h"
#include "shell/text_util.h"

namespace zorbles {
namespace {

struct ScreenColours {
  int title, footer, bottom, entry, highlight;
};
constexpr ScreenColours kOverPicture{13, 14, 15, 15, 12};
constexpr ScreenColours kOverStripes{13, 13, 11, 15, 12};

// A random picture of the high score list on the active page; false when there is none to show.
bool ShowBackdrop() {
  const PictureList& hs = Lists().hs;
  const int n = ListCount(hs);
  if (n < 1) return false;
  // Entry 0 of the list is its count, so the draw starts at 1; ListCount stops at 10, so the cast
  // loses nothing.
  const int k = RandomBetween(1, static_cast<std::int16_t>(n));
  return kit::ShowPcx(hs[k], 0) == 0;
}

void DrawStripes() {
  kit::EraseActivePage();
  kit::SetColor(1);
  kit::FillRect(0, 319, 0, 199);
  // Row y + 10 of each band is painted over by the next band's colour 1. The last band ends at row
  // 190, so rows 191 to 199 keep the colour of the full fill above.
  for (int y = 0; y <= 180; y += 10) {
    kit::SetColor(1);
    kit::FillRect(0, 319, y, y + 5);
    kit::SetColor(5);
    kit::FillRect(0, 319, y + 6, y + 10);
  }
}

void DrawLine(int x, int y, const std::string& text, int colour) {
  kit::SetColor(colour);
  kit::SetTextCell(kit::PixelToRow(y), kit::PixelToColumn(x));
  kit::DrawText(text, static_cast<int>(text.size()));
}

void DrawCentred(int y, const std::string& text, int colour) { DrawLine(CentreX(text), y, text, colour); }

}  // namespace

std::string HighScoreEntryText(const HighScoreEntry& entry) {
  // Adding a million gives leading zeros: 250 becomes 1000250, whose last six digits are 000250. A
  // score of -1 would come out as 999999, so the caller prints a blank for negative scores
  // instead.
  const std::string digits = std::to_string(entry.score + 1000000);
  const std::string date = FixedText(entry.date, 10);
  // The century is cut out of the date: 03-15-2024 gives 03-15- and 24.
  return FixedText(entry.name, 15) + " " + digits.substr(digits.size() - 6) + " " + date.substr(0, 6) +
         date.substr(8, 2) + " " + FixedText(entry.time, 8);
}

int CentreX(const std::string& text) {
  // The 11 characters of "High Scores" take 88 pixels and start at 116; from 41 characters on the
  // result would be negative, so it is held at 0.
  const int x = (320 - 8 * static_cast<int>(text.size())) / 2;
  return x < 0 ? 0 : x;
}

void ShowHighScores(int rank) {
  HidePointer();
  WaitMusicDone();
  kit::SetActivePage(kit::GetVisualPage());
  kit::MoveTo(0, 0);
  const bool shown = ShowBackdrop();
  if (!shown) DrawStripes();
  const ScreenColours& colours = shown ? kOverPicture : kOverStripes;

  DrawCentred(0, "High Scores", colours.title);
  const HighScoreTable& table = HighScores();
  for (int i = 1; i <= kHighScoreEntries; ++i) {
    const HighScoreEntry& entry = table[i - 1];
    // Rows run from y = 14 for entry 1 to y = 166 for entry 20, clear of the footer at 178. Rank
    // 0, a score that got no entry, matches no row, so nothing is highlighted.
    DrawLine(4, 14 + 8 * (i - 1), entry.score < 0 ? " " : HighScoreEntryText(entry),
             i == rank ? colours.highlight : colours.entry);
  }
  DrawCentred(178, "Click Mouse To Continue", colours.footer);
  DrawCentred(190, std::string("Pemby's ") + "Ziroz Ovezira", colours.bottom);

  WaitMusicDone();
  WaitClickOrKey(600);
}

}  // namespace zorbles
