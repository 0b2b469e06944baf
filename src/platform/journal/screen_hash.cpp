/*
 * Chains one running 64-bit value through the mode, page number and pan, then the palette, then
 * the visible page's pixels, and cuts it to 32 bits. The order is part of the result; without a
 * visible page the pixels are simply left out.
 */
#include "platform/journal/screen_hash.h"

#include <cstdio>
#include <cstring>

#include "platform/kit/kit_state.h"

namespace kit::journal {
namespace {

// FNV-1a over whole words: a page hashes in a few microseconds.
constexpr std::uint64_t kPrime = 0x100000001B3ull;

std::uint64_t Mix(std::uint64_t h, const std::uint8_t* bytes, std::size_t size) {
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, 8);
    h = (h ^ word) * kPrime;
  }
  for (; i < size; ++i) h = (h ^ bytes[i]) * kPrime;
  return h;
}

}  // namespace

std::uint32_t ScreenHash() {
  KitState& k = Kit();
  std::uint64_t h = 0xCBF29CE484222325ull;
  const std::int32_t view[] = {k.videoMode, k.visualPage, k.panX, k.panY};
  h = Mix(h, reinterpret_cast<const std::uint8_t*>(view), sizeof view);
  h = Mix(h, k.palette.data(), k.palette.size());
  if (const Page* page = k.PageAt(k.visualPage)) h = Mix(h, page->data(), page->size());
  // A word's upper 32 bits reach only the upper half of h, since multiplication carries upward;
  // the fold keeps them in the result.
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

std::string HashText(std::uint32_t hash) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
  return text;
}

}  // namespace kit::journal
