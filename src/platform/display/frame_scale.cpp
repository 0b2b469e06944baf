/*
 * Resizes a frame by first working out, for each output column and row, which picture pixel it
 * samples and how much of the next one is blended in. These tables are rebuilt only when the
 * output size changes. A full or partial pass then scales picture rows across into two cached rows
 * and blends them down into the output. The cached rows serve a single pass.
 */
#include "platform/display/frame_scale.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "platform/kit/page.h"

namespace kit {
namespace {

constexpr int kWeightOne = 256;

// Red and blue share one word: the empty byte above each takes the growth of its product, and
// green is worked out apart for the same reason. A weight of 128 between 0 and 255 gives 255 * 128
// >> 8 = 127. Alpha is always set to opaque.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, int weight) {
  const auto w = static_cast<std::uint32_t>(weight), v = kWeightOne - w;
  const std::uint32_t redBlue = (((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
  const std::uint32_t green = (((a & 0xFF00u) * v + (b & 0xFF00u) * w) >> 8) & 0xFF00u;
  return 0xFF000000u | redBlue | green;
}

}  // namespace

std::vector<ScaleTap> ScaleTaps(int span, int pixels, int factor) {
  std::vector<ScaleTap> taps(static_cast<std::size_t>(std::max(span, 0)));
  if (span <= 0 || pixels <= 0) return taps;
  const std::int64_t wide = std::max(factor, 1);
  const std::int64_t magnified = wide * pixels;
  for (int o = 0; o < span; ++o) {
    // The middle of output pixel o in the magnified picture, in halves of its pixels.
    const std::int64_t centre = (2 * std::int64_t{o} + 1) * magnified - span;
    // With 240 output rows over 200 picture rows at factor 2, row 2 has centre 5 * 400 - 240 =
    // 1760, so at is 3 and the fraction 320 of 480. Magnified rows 3 and 4 belong to picture rows
    // 1 and 2, hence first 1 and weight 170.
    const std::int64_t at = centre / (2 * std::int64_t{span});
    const std::int64_t fraction = centre % (2 * std::int64_t{span});
    const std::int64_t first = at / wide;
    // At the last magnified pixel next equals first and the weight is 0, so a blended tap never
    // reaches past the picture's edge.
    const std::int64_t next = std::min(at + 1, magnified - 1) / wide;
    const int weight = next == first ? 0 : static_cast<int>(fraction * kWeightOne / (2 * std::int64_t{span}));
    taps[o] = {static_cast<int>(first), weight};
  }
  return taps;
}

void FrameScaler::Prepare(Extent size) {
  if (size.w == size_.w && size.h == size_.h) return;
  size_ = size;
  // The magnified image is never built, only its factor is used, so no texture limit applies.
  const Extent factor = Prescale({0, 0, size.w, size.h}, {INT_MAX, INT_MAX});
  across_ = ScaleTaps(size.w, kScreenW, factor.w);
  down_ = ScaleTaps(size.h, kScreenH, factor.h);
  for (auto& row : rows_) row.resize(static_cast<std::size_t>(size.w));
}

void FrameScaler::Scale(const std::uint32_t* frame, Extent size, std::uint32_t* out, std::ptrdiff_t pitch) {
  if (size.w <= 0 || size.h <= 0) return;
  Prepare(size);
  ScaleRows(frame, out, pitch, {0, 0, size.w, size.h});
}

namespace {

// The output pixels along one axis whose taps read picture pixels first..last: a tap reads its
// own pixel and, blended, the next one.
std::pair<int, int> Span(const std::vector<ScaleTap>& taps, int first, int last) {
  const auto reads = [&](const ScaleTap& t) { return t.first <= last && t.first + (t.weight ? 1 : 0) >= first; };
  // Taps never step backwards along the axis, so those that read the range form one run, returned
  // as a half-open pair.
  int begin = 0;
  while (begin < static_cast<int>(taps.size()) && !reads(taps[static_cast<std::size_t>(begin)])) ++begin;
  int end = begin;
  while (end < static_cast<int>(taps.size()) && reads(taps[static_cast<std::size_t>(end)])) ++end;
  return {begin, end};
}

}  // namespace

Viewport FrameScaler::ScalePart(const std::uint32_t* frame, Extent size, std::uint32_t* out, std::ptrdiff_t pitch,
                                Rect part) {
  if (size.w <= 0 || size.h <= 0) return {};
  Prepare(size);
  const auto [left, right] = Span(across_, part.minX, part.maxX);
  const auto [top, bottom] = Span(down_, part.minY, part.maxY);
  const Viewport area{left, top, right - left, bottom - top};
  if (area.w > 0 && area.h > 0) ScaleRows(frame, out, pitch, area);
  return area;
}

void FrameScaler::ScaleRows(const std::uint32_t* frame, std::uint32_t* out, std::ptrdiff_t pitch, Viewport area) {
  // A cached row is known only by its number, so rows from an earlier frame, or filled for other
  // columns, must be dropped here.
  rowOf_[0] = rowOf_[1] = -1;  // a new frame
  const auto bytes = static_cast<std::size_t>(area.w) * sizeof *out;
  out += area.y * pitch + area.x;
  for (int y = area.y; y < area.y + area.h; ++y, out += pitch) {
    const ScaleTap tap = down_[static_cast<std::size_t>(y)];
    const std::uint32_t* first = ScaledRow(frame, tap.first, area) + area.x;
    // Besides saving work, this keeps the last picture row from asking for one below it.
    if (tap.weight == 0) {
      std::memcpy(out, first, bytes);
      continue;
    }
    const std::uint32_t* next = ScaledRow(frame, tap.first + 1, area) + area.x;
    for (int x = 0; x < area.w; ++x) out[x] = Blend(first[x], next[x], tap.weight);
  }
}

// Only the columns of the area: a small box costs its own width, not the window's.
const std::uint32_t* FrameScaler::ScaledRow(const std::uint32_t* frame, int row, Viewport area) {
  // Neighbouring rows differ in parity, so fetching the second row of a blend leaves the first
  // intact. When the output moves from picture rows 1 and 2 to rows 2 and 3, row 2 is reused.
  const int slot = row & 1;
  std::vector<std::uint32_t>& scaled = rows_[slot];
  if (rowOf_[slot] == row) return scaled.data();
  rowOf_[slot] = row;
  const std::uint32_t* source = frame + row * kScreenW;
  const auto end = static_cast<std::size_t>(area.x + area.w);
  for (auto x = static_cast<std::size_t>(area.x); x < end; ++x) {
    const ScaleTap tap = across_[x];
    scaled[x] = tap.weight == 0 ? source[tap.first] : Blend(source[tap.first], source[tap.first + 1], tap.weight);
  }
  return scaled.data();
}

}  // namespace kit
