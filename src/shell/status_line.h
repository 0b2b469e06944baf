#pragma once
// How a test reports progress: a point scored, a chance spent, and the small label boxes.

#include <string>

namespace zorbles {

// One point for the current test: the status line redrawn at (x, y), the point jingle played out.
void AddPoint(int x, int y);
// The labels (once after each frame redraw) and the score and chances box at (x, y), on the active
// page; returns once the music queue is empty.
void DrawStatusLine(int x, int y);
// The seven characters of the box: "007 012" for a score of 7 with 12 chances used.
std::string StatusText(int score, int chancesUsed);
// A filled box of `boxColour` with the text on it in `textColour`, the text's cell at (x, y).
void LabelText(const std::string& text, int textColour, int boxColour, int x, int y);

}  // namespace zorbles
