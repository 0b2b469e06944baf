/*
 * Encodes integers for the journal, as varints or as four little-endian bytes, and computes the
 * CRC-32 that guards its header and blocks.
 */
#include "platform/journal/journal_format.h"

#include <array>

namespace kit::journal {

void PutVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    // Low seven bits go first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

void PutFixed32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

std::uint32_t Crc32(std::string_view bytes) {
  // Built on the first call and shared by later ones.
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) crc = table[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace kit::journal
