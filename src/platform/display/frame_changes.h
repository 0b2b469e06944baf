#pragma once
// Where a frame differs from the one shown before it, so that only that part is presented again.
#include <cstdint>
#include <vector>

#include "platform/kit/page.h"

namespace kit {

// Rectangles that together cover every pixel in which two 320 x 200 frames differ: runs of
// changed rows, each as wide as its changes; none when the frames are the same.
std::vector<Rect> ChangedAreas(const std::uint32_t* before, const std::uint32_t* after);

}  // namespace kit
