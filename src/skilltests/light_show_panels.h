#pragma once
// The light show's panel charts: a column of one to three filled panels stacked downwards, their
// rows typed with strange characters to low clicks.
#include <optional>

namespace zorbles {

struct PanelRect {
  int x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  bool Fits() const { return x1 <= x2 && y1 <= y2; }
};

PanelRect FirstPanel();
// The panel 16 to 32 rows below one ending at `previousBottom`, at least 16 rows tall unless cut
// at the bottom of the screen. Empty when no such panel can be drawn: the chart ends there.
std::optional<PanelRect> NextPanel(int previousBottom);

// Draws one chart. Returns true when a mouse press, seen while the rows are typed, ends the show.
bool DrawPanelChart();

}  // namespace zorbles
