// SHA-256 for naming journals and for comparing secrets without telling how much of them matched.
#pragma once

#include <string>
#include <string_view>

namespace zorbles::hall {

std::string Sha256Hex(std::string_view bytes);
// True when both are the same text; the time taken does not depend on where they differ.
bool SameSecret(std::string_view given, std::string_view expected);

}  // namespace zorbles::hall
