/*
 * Turns text into pixels from the kit's 8 x 8 font. Large lettering is worked out as masks first:
 * the font bits are doubled with smoothing, sampled to the exact scale, padded and grown into an
 * outline, then painted as shadow, outline and face in that order, since each layer covers part of
 * the one before. Small and tall text skip the masks and plot the font bits directly. The only
 * state is the page that Put writes to.
 */
#include "lettering.h"

#include <algorithm>
#include <vector>

#include "canvas.h"
#include "platform/kit/font_cp437.h"

namespace zorbles::art {
namespace {

// Row-major, one byte per pixel, 0 or 1. At gives 0 outside the mask, so code that looks at
// neighbours needs no edge checks.
struct Mask {
  int w = 0, h = 0;
  std::vector<std::uint8_t> bits;
  std::uint8_t At(int x, int y) const { return x >= 0 && x < w && y >= 0 && y < h ? bits[y * w + x] : 0; }
};

bool GlyphBit(unsigned char c, int gx, int gy) {
  // A glyph is a run of bytes, one per row, with the leftmost pixel in the top bit. The code is
  // unsigned so that characters above 127 do not index before the table.
  return (kit::kFontCp437[static_cast<std::size_t>(c * kit::kGlyphSize + gy)] & (0x80u >> gx)) != 0;
}

Mask FontMask(std::string_view text) {
  Mask m{static_cast<int>(text.size()) * 8, 8, {}};
  m.bits.assign(static_cast<std::size_t>(m.w * m.h), 0);
  for (std::size_t i = 0; i < text.size(); ++i)
    for (int gy = 0; gy < 8; ++gy)
      for (int gx = 0; gx < 8; ++gx)
        m.bits[gy * m.w + static_cast<int>(i) * 8 + gx] = GlyphBit(static_cast<unsigned char>(text[i]), gx, gy) ? 1 : 0;
  return m;
}

// Scale2x: doubles the mask and rounds off the staircase of its diagonals.
Mask Scale2x(const Mask& in) {
  Mask out{in.w * 2, in.h * 2, {}};
  out.bits.assign(static_cast<std::size_t>(out.w * out.h), 0);
  for (int y = 0; y < in.h; ++y) {
    for (int x = 0; x < in.w; ++x) {
      // The neighbours are a above, b right, c left and d below; e0 to e3 are the new top-left,
      // top-right, bottom-left and bottom-right pixels. A clear pixel with a and c set, b and d
      // clear, gets only e0 set, which fills the inner corner of a step.
      const std::uint8_t p = in.At(x, y), a = in.At(x, y - 1), b = in.At(x + 1, y), c = in.At(x - 1, y), d = in.At(x, y + 1);
      std::uint8_t e0 = p, e1 = p, e2 = p, e3 = p;
      if (a != d && c != b) {
        e0 = c == a ? a : p;
        e1 = a == b ? b : p;
        e2 = c == d ? c : p;
        e3 = d == b ? b : p;
      }
      out.bits[(2 * y) * out.w + 2 * x] = e0;
      out.bits[(2 * y) * out.w + 2 * x + 1] = e1;
      out.bits[(2 * y + 1) * out.w + 2 * x] = e2;
      out.bits[(2 * y + 1) * out.w + 2 * x + 1] = e3;
    }
  }
  return out;
}

Mask ScaledMask(std::string_view text, int sx, int sy) {
  Mask smooth = FontMask(text);
  int factor = 1;
  // Doubling stops once it reaches the smaller scale, or at 8. Scale 3 doubles twice to factor 4,
  // and column 5 of the result then samples column 5 * 4 / 3 = 6. Both scales must be at least 1,
  // as they divide below.
  while (factor < std::min(sx, sy) && factor < 8) {
    smooth = Scale2x(smooth);
    factor *= 2;
  }
  Mask out{static_cast<int>(text.size()) * 8 * sx, 8 * sy, {}};
  out.bits.assign(static_cast<std::size_t>(out.w * out.h), 0);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.bits[y * out.w + x] = smooth.At(x * factor / sx, y * factor / sy);
  return out;
}

// The result keeps the input's size, so the caller must leave a margin of radius pixels or the
// growth is cut off. Neighbours are read from the input and not from the result, otherwise new
// pixels would spread further.
Mask Dilate(const Mask& in, int radius) {
  Mask out{in.w, in.h, in.bits};
  if (radius <= 0) return out;
  for (int y = 0; y < in.h; ++y)
    for (int x = 0; x < in.w; ++x) {
      if (in.At(x, y)) continue;
      bool near = false;
      // The extra 1 fills out small circles: radius 1 takes in the diagonal neighbours, and radius
      // 2 reaches (1, 2) but not (2, 2).
      for (int dy = -radius; dy <= radius && !near; ++dy)
        for (int dx = -radius; dx <= radius && !near; ++dx)
          near = dx * dx + dy * dy <= radius * radius + 1 && in.At(x + dx, y + dy);
      out.bits[y * out.w + x] = near ? 1 : 0;
    }
  return out;
}

}  // namespace

// Counts the letters alone; outline and shadow fall outside this width.
int LetteringWidth(std::string_view text, const Lettering& style) { return static_cast<int>(text.size()) * 8 * style.scaleX; }

void DrawLettering(int x, int y, std::string_view text, const Lettering& style) {
  if (text.empty()) return;
  const int pad = style.outline;
  Mask letters = ScaledMask(text, std::max(style.scaleX, 1), std::max(style.scaleY, 1));
  // Room for the outline on every side.
  Mask padded{letters.w + 2 * pad, letters.h + 2 * pad, {}};
  padded.bits.assign(static_cast<std::size_t>(padded.w * padded.h), 0);
  for (int my = 0; my < letters.h; ++my)
    for (int mx = 0; mx < letters.w; ++mx) padded.bits[(my + pad) * padded.w + mx + pad] = letters.At(mx, my);
  const Mask outline = Dilate(padded, pad);
  // The caller's x and y stay the corner of the letters themselves, and the outline reaches pad
  // pixels further out.
  const int left = x - pad, top = y - pad;

  // The outline mask includes the letters, so the shadow is that of the whole fattened shape.
  if (style.shadowDx != 0 || style.shadowDy != 0)
    for (int my = 0; my < outline.h; ++my)
      for (int mx = 0; mx < outline.w; ++mx)
        if (outline.At(mx, my)) Put(left + mx + style.shadowDx, top + my + style.shadowDy, style.shadowColour);
  if (pad > 0)
    for (int my = 0; my < outline.h; ++my)
      for (int mx = 0; mx < outline.w; ++mx)
        if (outline.At(mx, my) && !padded.At(mx, my)) Put(left + mx, top + my, style.outlineColour);

  const int lineH = letters.h;
  for (int my = 0; my < letters.h; ++my) {
    int level;
    if (style.chrome) {
      // With 40 rows the level falls from 250 to 117 at row 19, drops to 40 at row 20 and climbs
      // to 201 at the last row; that jump is the horizon.
      level = my < lineH / 2 ? 250 - 140 * my / std::max(lineH / 2, 1) : 40 + 170 * (my - lineH / 2) / std::max(lineH - lineH / 2, 1);
    } else {
      level = style.topLevel + (style.bottomLevel - style.topLevel) * my / std::max(lineH - 1, 1);
    }
    for (int mx = 0; mx < letters.w; ++mx) {
      if (!letters.At(mx, my)) continue;
      int shaded = level;
      if (style.bevel) {
        // The lit edge is tested first, so a stroke one pixel thick is lit and not darkened.
        if (!letters.At(mx - 1, my - 1)) shaded += 56;
        else if (!letters.At(mx + 1, my + 1)) shaded -= 64;
      }
      Put(x + mx, y + my, Dither(style.fill, shaded, x + mx, y + my));
    }
  }
}

void DrawLetteringCentred(int y, std::string_view text, const Lettering& style) {
  DrawLettering((kit::kScreenW - LetteringWidth(text, style)) / 2, y, text, style);
}

void DrawSmallText(int x, int y, std::string_view text, std::uint8_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i)
    for (int gy = 0; gy < 8; ++gy)
      for (int gx = 0; gx < 8; ++gx)
        if (GlyphBit(static_cast<unsigned char>(text[i]), gx, gy)) Put(x + static_cast<int>(i) * 8 + gx, y + gy, colour);
}

void DrawSmallTextShadowed(int x, int y, std::string_view text, std::uint8_t colour, std::uint8_t shadow) {
  // The shadow goes first so that the text covers it where they overlap.
  DrawSmallText(x + 1, y + 1, text, shadow);
  DrawSmallText(x, y, text, colour);
}

void DrawSmallTextCentred(int y, std::string_view text, std::uint8_t colour, std::uint8_t shadow) {
  DrawSmallTextShadowed((kit::kScreenW - SmallTextWidth(text)) / 2, y, text, colour, shadow);
}

void DrawTallText(int x, int y, std::string_view text, std::uint8_t colour) {
  for (std::size_t i = 0; i < text.size(); ++i)
    for (int gy = 0; gy < 16; ++gy)
      for (int gx = 0; gx < 8; ++gx)
        if (GlyphBit(static_cast<unsigned char>(text[i]), gx, gy / 2)) Put(x + static_cast<int>(i) * 8 + gx, y + gy, colour);
}

}  // namespace zorbles::art
