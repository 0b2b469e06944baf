#pragma once
// A digest of the pictures and picture lists in a folder, so that a journal tells which set of
// them its session played with, and a replay against another set is refused before it starts.
#include <cstdint>
#include <string>

namespace kit::journal {

// Every plain file whose name ends in .pcx or .fil (in any case), in the order of their names:
// each name, size and content. A file that cannot be read counts by its name and the reason.
std::uint64_t PicturesDigest(const std::string& folder);
// Whether a file of that name is one the digest counts.
bool IsPictureFile(const std::string& name);
// Sixteen hexadecimal digits.
std::string DigestText(std::uint64_t digest);

}  // namespace kit::journal
