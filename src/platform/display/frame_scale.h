#pragma once
// The 320 x 200 frame magnified on the processor to any size, as a graphics card would show it:
// magnified by whole numbers to cover the size, then scaled down linearly. Every picture pixel
// keeps the same size, with at most one blended pixel where two meet (200 rows never divide
// evenly into a 4:3 picture); at a whole scale the result is exact.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display/viewport.h"
#include "platform/kit/page.h"

namespace kit {

// Where one output pixel samples the picture along one axis: `first` blended with the next
// picture pixel by weight / 256 (weight 0 for a pixel that lies wholly on `first`).
struct ScaleTap {
  int first = 0;
  int weight = 0;
};

// The taps of `span` output pixels over `pixels` picture pixels magnified `factor` times
// (Prescale's factor, which covers the span).
std::vector<ScaleTap> ScaleTaps(int span, int pixels, int factor);

class FrameScaler {
 public:
  // Writes the frame (320 x 200 of 0xAARRGGBB) at size w x h into `out`, whose rows lie `pitch`
  // pixels apart.
  void Scale(const std::uint32_t* frame, Extent size, std::uint32_t* out, std::ptrdiff_t pitch);
  // Writes only the output pixels that sample the picture rectangle `part`, exactly as Scale
  // writes them, and gives where they lie in the output.
  Viewport ScalePart(const std::uint32_t* frame, Extent size, std::uint32_t* out, std::ptrdiff_t pitch, Rect part);

 private:
  void Prepare(Extent size);
  void ScaleRows(const std::uint32_t* frame, std::uint32_t* out, std::ptrdiff_t pitch, Viewport area);
  const std::uint32_t* ScaledRow(const std::uint32_t* frame, int row, Viewport area);

  Extent size_{};
  std::vector<ScaleTap> across_, down_;
  // Two picture rows scaled across, by the parity of their row; -1 when empty.
  std::vector<std::uint32_t> rows_[2];
  int rowOf_[2] = {-1, -1};
};

}  // namespace kit
