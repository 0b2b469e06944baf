#include "skilltests/light_show_panels.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/game_state.h"
#include "common/input.h"
#include "common/random.h"
#include "platform/kit/kit.h"
#include "platform/music/sound.h"

namespace zorbles {
namespace {

constexpr int kMaxX = 319, kMaxY = 199;

int Clamped(int value, int hi) {
  auto v = static_cast<std::int16_t>(value);
  ClampValue(v, 0, hi);
  return v;
}

// x1 on the left of the screen, x2 a step of 8 .. 8 * maxSteps to its right, at least 40 apart.
void ChooseColumns(PanelRect& panel, int minSteps) {
  do {
    panel.x1 = 8 * RandomBetween(0, 12);
    panel.x2 = Clamped(panel.x1 + 8 * RandomBetween(static_cast<std::int16_t>(minSteps), 14), kMaxX);
  } while (std::abs(panel.x2 - panel.x1) < 40);
}

// Whether some choice of top and bottom below `previousBottom` is 16 rows apart or more.
bool RowsCanBeChosen(int previousBottom) {
  for (int gap = 16; gap <= 32; gap += 8)
    for (int height = 16; height <= 32; height += 8) {
      const int y1 = previousBottom + gap;
      if (std::abs(Clamped(y1 + height, kMaxY) - y1) >= 16) return true;
    }
  return false;
}

// Each row of the panel gets a run of characters 222..250, a low click for each.
bool TypeRows(const PanelRect& panel) {
  GameState& g = G();
  for (int j = 1; j <= (panel.y2 - panel.y1) / 8; ++j) {
    if (g.leftPresses + g.rightPresses > 0) return true;
    PollMouse();
    kit::SetColor(RandomBetween(0, 15));
    const int row = kit::PixelToRow(panel.y1 + 8 * (j - 1));
    const int column = kit::PixelToColumn(panel.x1 + 8);
    if (row > 24 || column > 75) continue;
    std::string text(static_cast<std::size_t>(RandomBetween(1, static_cast<std::int16_t>((panel.x2 - panel.x1 - 1) / 8))), ' ');
    for (char& c : text) c = static_cast<char>(RandomBetween(222, 250));
    if (column + static_cast<int>(text.size()) > 75) text.resize(static_cast<std::size_t>(75 - column));
    if (text.empty()) continue;
    kit::SetTextCell(row, column);
    kit::DrawText(text, static_cast<int>(text.size()));
    for (std::size_t n = 0; n < text.size(); ++n) {
      if (g.soundOn == g.FALSE) continue;
      kit::PlayTone(66 + static_cast<int>(std::lround(RandomFraction())), 0.1);
      kit::PlayTone(0, 0.5);
    }
  }
  return false;
}

}  // namespace

PanelRect FirstPanel() {
  PanelRect panel;
  ChooseColumns(panel, 5);
  do {
    panel.y1 = 8 * RandomBetween(0, 10);
    panel.y2 = Clamped(panel.y1 + 8 * RandomBetween(2, 4), kMaxY);
  } while (std::abs(panel.y2 - panel.y1) < 16);
  return panel;
}

std::optional<PanelRect> NextPanel(int previousBottom) {
  PanelRect panel;
  ChooseColumns(panel, 1);
  // Below a panel ending on rows 168..182 every choice starts on the screen and is cut to under
  // 16 rows by its bottom: none would ever pass, so the chart ends there.
  if (!RowsCanBeChosen(previousBottom)) return std::nullopt;
  do {
    panel.y1 = previousBottom + 8 * RandomBetween(2, 4);
    panel.y2 = Clamped(panel.y1 + 8 * RandomBetween(2, 4), kMaxY);
  } while (std::abs(panel.y2 - panel.y1) < 16);
  return panel;
}

bool DrawPanelChart() {
  GameState& g = G();
  PanelRect panel = FirstPanel();
  const int count = RandomBetween(1, 3);
  for (int n = 0; n < count; ++n) {
    // A panel pushed off the bottom is skipped, and so is the rest of the chart.
    if (!panel.Fits()) return false;
    kit::SetColor(RandomBetween(16, 255));
    kit::FillRect(panel.x1, panel.x2, panel.y1, panel.y2);
    if (TypeRows(panel)) return true;
    if (g.soundOn != g.FALSE) kit::PlayTone(RandomBetween(800, 1500), 1);
    const std::optional<PanelRect> next = NextPanel(panel.y2);
    if (!next) return false;
    panel = *next;
  }
  return false;
}

}  // namespace zorbles
