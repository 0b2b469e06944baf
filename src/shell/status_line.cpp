/*
 * Draws the score and chance counters and awards points. AddPoint raises the current test's score
 * before it redraws, so the box shows the new point before the jingle starts. The labels are drawn
 * only while statusLabelsDrawn is FALSE; a caller that wants the box alone sets the flag
 * beforehand.
 */
#include "shell/status_line.h"

#include "common/game_state.h"
#include "common/input.h"
#include "common/random.h"
#include "platform/kit/kit.h"
#include "platform/music/sound.h"

namespace zorbles {
namespace {

// The last three digits of value + 1000, as 16-bit arithmetic gives them: -5 shows as 995.
std::string ThreeDigits(int value) {
  // Adding 1000 supplies the leading zeros: 7 becomes 1007 and then 007.
  const std::string text = std::to_string(static_cast<std::int16_t>(value + 1000));
  return text.size() > 3 ? text.substr(text.size() - 3) : text;
}

}  // namespace

std::string StatusText(int score, int chancesUsed) { return ThreeDigits(score) + " " + ThreeDigits(chancesUsed); }

void AddPoint(int x, int y) {
  GameState& g = G();
  int16& score = g.testScores[g.currentTest];
  score = static_cast<int16>(score + 1);
  DrawStatusLine(x, y);
  if (g.soundOn != g.FALSE) kit::PlayMusic("MBMNT255L64O3CGCGCGCG");
  WaitMusicDone();
}

void DrawStatusLine(int x, int y) {
  GameState& g = G();
  if (g.statusLabelsDrawn == g.FALSE) {
    // With these offsets the score label's box ends at x - 13 and the chances label's box begins
    // at x + 57, flush against the counter box from x - 12 to x + 56.
    LabelText("score", 5, 11, x - 8 * 5 - 8, y - 2);
    LabelText("chances", 5, 11, x + 8 * 7 + 7, y - 2);
    g.statusLabelsDrawn = g.TRUE;
  }
  const std::string text = StatusText(g.testScores[g.currentTest], g.chancesUsed);
  // From 90 chances used the box takes a random colour at each redraw, and the text switches to
  // colour 0.
  kit::SetColor(g.chancesUsed < 90 ? 8 : RandomBetween(9, 14));
  kit::FillRect(x - 12, x + 8 * 7, y - 4, y + 2);
  kit::SetColor(g.chancesUsed >= 90 || g.currentTest == 6 ? 0 : 12);
  kit::SetTextCell(kit::PixelToRow(y), kit::PixelToColumn(x));
  kit::DrawText(text, static_cast<int>(text.size()));
  WaitMusicDone();
}

void LabelText(const std::string& text, int textColour, int boxColour, int x, int y) {
  const int length = static_cast<int>(text.size());
  kit::SetColor(boxColour);
  kit::FillRect(x - 6, x + 8 * (length - 1) + 3, y - 2, y + 4);
  kit::SetTextCell(kit::PixelToRow(y), kit::PixelToColumn(x));
  kit::SetColor(textColour);
  kit::DrawText(text, length);
}

}  // namespace zorbles
