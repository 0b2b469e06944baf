#pragma once
// How the name board draws its keys: each face lies inside the key's hit rectangle and clear of
// every other key's, so that what the player sees is what a click there gives.
#include <cstddef>
#include <string_view>

#include "palette.h"
#include "platform/kit/page.h"

namespace zorbles::art {

kit::Rect KeyFace(std::size_t key);  // index into letter_board::kKeys
std::string_view KeyLabel(std::size_t key);
Ramp KeyRamp(std::size_t key);

}  // namespace zorbles::art
