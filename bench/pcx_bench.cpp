// PCX speed on a full screen of artwork-like content: smooth bands broken up by dithering noise.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/pcx/pcx.h"

namespace {

struct Artwork {
  std::vector<std::uint8_t> pixels;
  kit::Palette palette{};
};

// The noise starts from a fixed value, so each run measures the same picture. The multiplication
// relies on unsigned 32-bit wrap-around.
Artwork MakeArtwork() {
  Artwork art;
  art.pixels.resize(kit::kPageBytes);
  std::uint32_t noise = 12345;
  for (int y = 0; y < kit::kScreenH; ++y) {
    for (int x = 0; x < kit::kScreenW; ++x) {
      noise = noise * 1664525u + 1013904223u;
      // Bands are five pixels wide and shift by two pixels a row: x = 100, y = 50 gives 200 / 5 =
      // 40. With up to 3 of dither the sum is at most 130, which fits a byte.
      const int band = (x + 2 * y) / 5 % 128;
      // The top three bits choose the pixel and bits 24 and 25 give 0 to 3, so a quarter of the
      // chosen pixels stay unchanged.
      const int dither = (noise >> 29) == 0 ? static_cast<int>(noise >> 24 & 3) : 0;  // one pixel in eight
      art.pixels[static_cast<std::size_t>(y) * kit::kScreenW + x] = static_cast<std::uint8_t>(band + dither);
    }
  }
  for (std::size_t i = 0; i < art.palette.size(); ++i) art.palette[i] = static_cast<std::uint8_t>(i % 64);
  return art;
}

void BM_PcxDecodeScreen(benchmark::State& state) {
  const Artwork art = MakeArtwork();
  const std::vector<std::uint8_t> file = kit::pcx::Encode(art.pixels.data(), kit::kScreenW, kit::kScreenH, art.palette);
  for (auto _ : state) {
    kit::pcx::Decoded decoded = kit::pcx::Decode(file);
    benchmark::DoNotOptimize(decoded.picture.pixels.data());
  }
  // Counts decoded pixels, not file bytes, so the rate compares directly with the encoder's.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kit::kPageBytes);
  state.counters["file_bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_PcxDecodeScreen);

void BM_PcxEncodeScreen(benchmark::State& state) {
  const Artwork art = MakeArtwork();
  for (auto _ : state) {
    std::vector<std::uint8_t> file = kit::pcx::Encode(art.pixels.data(), kit::kScreenW, kit::kScreenH, art.palette);
    benchmark::DoNotOptimize(file.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kit::kPageBytes);
}
BENCHMARK(BM_PcxEncodeScreen);

}  // namespace
