// "abcscrn.pcx": the name board, keys all round a plain panel where the game draws the question
// and the name being typed.
#include "letter_board.h"

#include <algorithm>
#include <string>

#include "canvas.h"
#include "controls.h"
#include "lettering.h"
#include "pictures.h"
#include "platform/kit/kit.h"
#include "shell/letter_board_layout.h"

namespace zorbles::art {
namespace {

using letter_board::kKeys;

constexpr kit::Rect kPanel{28, 287, 28, 120};

int Area(kit::Rect r) { return kit::IsEmpty(r) ? 0 : (r.maxX - r.minX + 1) * (r.maxY - r.minY + 1); }

bool Overlap(kit::Rect a, kit::Rect b) { return !kit::IsEmpty(kit::Intersect(a, b)); }

// Cuts the face back from a neighbour, keeping a pixel of gap, on whichever side leaves the most.
kit::Rect ClearOf(kit::Rect face, kit::Rect other) {
  const kit::Rect near{other.minX - 1, other.maxX + 1, other.minY - 1, other.maxY + 1};
  if (!Overlap(face, near)) return face;
  kit::Rect best = face;
  best.maxX = best.minX - 1;
  for (const kit::Rect cut : {kit::Rect{face.minX, face.maxX, face.minY, near.minY - 1}, kit::Rect{face.minX, face.maxX, near.maxY + 1, face.maxY},
                              kit::Rect{face.minX, near.minX - 1, face.minY, face.maxY}, kit::Rect{near.maxX + 1, face.maxX, face.minY, face.maxY}})
    if (Area(cut) > Area(best)) best = cut;
  return best;
}

}  // namespace

kit::Rect KeyFace(std::size_t key) {
  const kit::Rect hit = kKeys[key].rect;
  kit::Rect face{hit.minX + 1, hit.maxX - 1, hit.minY + 1, hit.maxY - 1};
  for (std::size_t other = 0; other < kKeys.size(); ++other)
    if (other != key) face = ClearOf(face, kKeys[other].rect);
  return face;
}

std::string_view KeyLabel(std::size_t key) {
  switch (kKeys[key].result) {
    case letter_board::kFinish: return "DONE";
    case letter_board::kClear: return "CLEAR";
    case ' ': return "SPACE";
    default: return {&kKeys[key].result, 1};
  }
}

Ramp KeyRamp(std::size_t key) {
  switch (kKeys[key].result) {
    case letter_board::kFinish: return kFinishFace;
    case letter_board::kClear: return kClearFace;
    default: return kKeyFace;
  }
}

void DrawLetterBoard() {
  FillGradient({0, 319, 0, 199}, Ramp::kViolet, 10, 60);
  Nebula(60, 170, 140, 50, Ramp::kPurple, 160, 131);
  Nebula(260, 20, 120, 40, Ramp::kTeal, 140, 132);
  Prng prng(133);
  Stars(prng, {0, 319, 0, 199}, 360);

  // The plain panel: the game draws the question at (50, 50) and the name field on it.
  Plate(kPanel, Ramp::kViolet, 6, 2);
  kit::SetColor(Shade(Ramp::kViolet, 2));
  kit::FillRect(kPanel.minX + 3, kPanel.maxX - 3, kPanel.minY + 13, kPanel.maxY - 3);
  const std::string title = "SPACE ZORBLE FLEET LOG";
  DrawSmallTextShadowed((kPanel.minX + kPanel.maxX + 1) / 2 - SmallTextWidth(title) / 2, kPanel.minY + 3, title,
                        Shade(Ramp::kGold, 14));
  constexpr const char* kHint[] = {"Type or", "click your", "name, then", "click DONE"};
  for (int i = 0; i < 4; ++i) DrawSmallText(200, 50 + i * 9, kHint[i], Shade(Ramp::kIce, 11 - i % 2));

  for (std::size_t key = 0; key < kKeys.size(); ++key) DrawKeycap(KeyFace(key), KeyLabel(key), KeyRamp(key));
}

}  // namespace zorbles::art
