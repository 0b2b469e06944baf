#pragma once
// The graphics kit 2.10: every operation the game calls, by the kit's own names.
// Each call is a statement boundary: a pending trapped event is delivered on entry.
// No argument makes an operation write outside a page; "unclipped" ignores only the clip region.
#include <cstdint>
#include <string>

namespace kit {

// Video modes and pages.
int SetVideoMode(int mode);  // negative keeps the mode; returns the mode now set
int GetVideoMode();
int TestVideoMode(int mode, int pages);  // non-zero when the mode with that many pages is usable
void SetActivePage(int page);
void SetVisualPage(int page);
void SetHiddenPage(int page);
int GetActivePage();
int GetVisualPage();
int GetHiddenPage();
int AllocVirtualPage(int page);  // 0 ok, 1 page not 1..63, 7/8 no memory; the page starts all 0
int FreeVirtualPage(int page);   // 0 ok, 1 page not 1..63
void EraseActivePage();
void CopyPage(int source, int target);
void TransferRect(int minX, int maxX, int minY, int maxY, int newX, int newY, int source, int target);
void RestoreRect(int minX, int maxX, int minY, int maxY);
void ScrollRect(int minX, int maxX, int minY, int maxY, int jump, int type);
void PanScreen(int x, int y);

// Drawing on the active page in the current colour.
void SetColor(int colour);
void SetClip(int minX, int maxX, int minY, int maxY);
void FillRect(int minX, int maxX, int minY, int maxY);
void FillRectClipped(int minX, int maxX, int minY, int maxY);
void SetBoxDepth(int rows, int columns);
void DrawBox(int minX, int maxX, int minY, int maxY);
void MoveTo(int x, int y);
void DrawLineTo(int x, int y);
void PlotPoint(int x, int y);
int ReadPixel(int x, int y);
void DrawEllipse(int rx, int ry);
void DrawCircle(int r);
void FloodFill(int x, int y);
void DrawImage(const std::uint8_t* buffer, int width, int height);
void DrawImageMirrored(const std::uint8_t* buffer, int width, int height);
void DissolveFill(int delay);
int ShowPcx(const std::string& file, int flags);  // 0 shown, 1 no file, 2 not a 256-colour PCX

// What a sequence of drawing calls relies on between its calls, taken and put back whole.
struct DrawingState {
  int activePage, colour;
  int cursorX, cursorY;
  int clipMinX, clipMaxX, clipMinY, clipMaxY;
  int textRow, textColumn;
};
DrawingState GetDrawingState();
void SetDrawingState(const DrawingState& state);

// A whole page as 64,000 bytes, row by row; a page that does not exist reads as 0 and takes nothing.
inline constexpr int kPageImageBytes = 64000;
void ReadPageImage(int page, std::uint8_t* buffer);
void WritePageImage(int page, const std::uint8_t* buffer);

// Colour registers, components 0..63.
void ReadPalette(int start, int count, std::uint8_t* buffer);
void WritePalette(int start, int count, const std::uint8_t* buffer);
void SetPaletteEntry(int index, int red, int green, int blue);

// Text in 8 x 8 cells of the built-in font.
void SetTextCell(int row, int column);
int PixelToColumn(int x);
int PixelToRow(int y);
void DrawText(const std::string& text, int count);

// Mouse, in 320 x 200 pixels.
int MouseInit();  // buttons, or -1 without a driver
void MouseVisible(int on);
void MouseMoveTo(int x, int y);
void MouseState(int& x, int& y, int& buttons);
void MouseButtonInfo(int button, int& count, int& x, int& y);  // button 1 left, 2 right
void MouseCursorShape(const std::uint16_t masks[32], int hotX, int hotY);

// Clock and machine.
std::int32_t ClockTicks();  // ticks since midnight, 1193182 / 65536 Hz
void WaitTicks(int ticks);
void Stall(int units);
int MeasureSpeed();  // Stall units in one tick
std::int32_t MemoryAvailable();
void KitVersion(int& major, int& minor);
void ResetScreen();

}  // namespace kit
