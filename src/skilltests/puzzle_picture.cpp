/*
 * Picks a picture name at random, tries to show it, and falls back to drawn shapes when there is
 * no name or showing fails. The name last shown is held in a function static that the choice reads
 * and a successful showing updates, so it carries over between puzzles.
 */
#include "skilltests/puzzle_picture.h"

#include <algorithm>
#include <cctype>

#include "common/game_state.h"
#include "common/random.h"
#include "platform/kit/kit.h"

namespace zorbles {
namespace {

bool IsPanelPicture(const std::string& name) {
  static constexpr std::string_view kPanel = "panel1.pcx";
  return name.size() == kPanel.size() && std::equal(name.begin(), name.end(), kPanel.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// 133 random circles and boxes in the sixteen standard colours over the play area.
void DrawShapesPicture() {
  const PlayArea& area = G().playArea;
  for (int n = 0; n < 133; ++n) {
    // The margin of 50 keeps the boxes, at most 40 pixels each way, inside the area; circles are
    // centred here and may cross its left and top edges.
    const int x = RandomBetween(area.minX, static_cast<std::int16_t>(area.maxX - 50));
    const int y = RandomBetween(area.minY, static_cast<std::int16_t>(area.maxY - 50));
    kit::SetColor(RandomBetween(0, 15));
    kit::MoveTo(x, y);
    if (RandomFraction() < 0.1f) {
      const int w = RandomBetween(1, 4);
      const int h = RandomBetween(1, 4);
      kit::FillRect(x, x + 10 * w, y, y + 10 * h);
    } else {
      kit::DrawCircle(10 * RandomBetween(1, 4));
    }
  }
}

}  // namespace

std::string& LastPuzzlePicture() {
  static std::string last;
  return last;
}

std::optional<std::string> ChoosePuzzlePicture(const PictureList& list) {
  const int n = ListCount(list);
  if (n < 1) return std::nullopt;
  // A list of nothing but the panel picture would never give a name: it is a list without names.
  if (n > 1 && std::all_of(list.begin() + 1, list.begin() + 1 + n, IsPanelPicture)) return std::nullopt;
  for (int tries = 1;; ++tries) {
    const std::string& name = list[static_cast<std::size_t>(RandomBetween(1, static_cast<std::int16_t>(n)))];
    if (n > 1 && IsPanelPicture(name)) continue;
    if (name != LastPuzzlePicture()) return name;
    // From the fifth try on, a repeat is accepted about once in twenty draws. This also lets a
    // list whose one name was shown last time come to an end.
    if (tries >= 5 && RandomFraction() >= 0.95f) return name;
  }
}

void ShowPuzzlePicture(const PictureList& list) {
  const std::optional<std::string> name = ChoosePuzzlePicture(list);
  kit::MoveTo(0, 0);
  if (name && kit::ShowPcx(*name, 0) == 0) {
    // Recorded after success only, so a picture that failed to show does not count as the previous
    // one.
    LastPuzzlePicture() = *name;
    return;
  }
  DrawShapesPicture();
}

}  // namespace zorbles
