/*
 * Builds the master palette on first use and turns a ramp and shade into a colour index. The
 * sixteen standard colours take indices 0 to 15 and the fifteen ramps follow, sixteen shades
 * apiece, which ends exactly at 255. Build and Shade work out a ramp's index with the same
 * formula, so a change to one needs the other.
 */
#include "palette.h"

#include <algorithm>
#include <array>

namespace zorbles::art {
namespace {

// Channels run from 0 to 63, not 255.
struct Rgb {
  int r, g, b;
};

// Five anchors per ramp, at shades 0, 4, 8, 12 and 15; the shades between are interpolated.
constexpr std::array<std::array<Rgb, 5>, kRampCount> kAnchors = {{
    {{{0, 0, 3}, {2, 4, 16}, {8, 14, 34}, {24, 36, 56}, {52, 58, 63}}},     // space
    {{{3, 0, 5}, {15, 3, 24}, {33, 10, 45}, {53, 30, 60}, {63, 52, 63}}},   // purple
    {{{0, 3, 5}, {0, 15, 19}, {4, 35, 39}, {26, 56, 56}, {54, 63, 63}}},    // teal
    {{{4, 4, 7}, {15, 16, 21}, {31, 33, 39}, {48, 50, 55}, {63, 63, 63}}},  // metal
    {{{5, 0, 0}, {32, 3, 0}, {57, 20, 0}, {63, 45, 6}, {63, 63, 46}}},      // flame
    {{{0, 5, 2}, {4, 19, 7}, {14, 37, 11}, {36, 54, 21}, {58, 63, 45}}},    // green
    {{{7, 3, 0}, {25, 11, 3}, {46, 25, 7}, {60, 43, 19}, {63, 59, 41}}},    // desert
    {{{4, 8, 15}, {14, 26, 37}, {30, 44, 53}, {46, 56, 61}, {61, 63, 63}}}, // ice
    {{{9, 4, 0}, {29, 17, 0}, {50, 35, 5}, {62, 53, 15}, {63, 63, 47}}},    // gold
    {{{9, 0, 7}, {29, 4, 23}, {50, 15, 41}, {62, 37, 55}, {63, 57, 63}}},   // pink
    {{{7, 0, 1}, {25, 0, 5}, {45, 6, 11}, {60, 25, 25}, {63, 49, 45}}},     // crimson
    {{{2, 7, 0}, {12, 25, 0}, {28, 45, 3}, {46, 60, 15}, {60, 63, 45}}},    // lime
    {{{2, 2, 9}, {10, 7, 27}, {24, 17, 47}, {41, 35, 61}, {57, 55, 63}}},   // violet
    {{{2, 0, 9}, {13, 2, 25}, {37, 7, 35}, {57, 22, 25}, {63, 47, 18}}},    // dusk
    {{{0, 0, 0}, {17, 17, 17}, {34, 34, 34}, {50, 50, 50}, {63, 63, 63}}},  // grey
}};

// Matches the columns of kAnchors. The last gap is 3 shades and the others 4, hence the step count
// worked out per segment.
constexpr std::array<int, 5> kAnchorShade = {0, 4, 8, 12, 15};

// The order must follow the Standard enum, whose values are indices into this table.
constexpr std::array<Rgb, 16> kStandard = {{{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                            {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                            {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                            {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}}};

// Adds half a step before dividing to round a rising channel: from 2 to 8, step 1 of 4 is 3.5 and
// gives 4.
int Between(int from, int to, int step, int steps) { return from + ((to - from) * step * 2 + steps) / (2 * steps); }

kit::Palette Build() {
  kit::Palette palette{};
  auto put = [&palette](int index, Rgb c) {
    palette[index * 3] = static_cast<std::uint8_t>(c.r);
    palette[index * 3 + 1] = static_cast<std::uint8_t>(c.g);
    palette[index * 3 + 2] = static_cast<std::uint8_t>(c.b);
  };
  for (int i = 0; i < 16; ++i) put(i, kStandard[i]);
  for (int ramp = 0; ramp < kRampCount; ++ramp) {
    for (int shade = 0; shade < kShades; ++shade) {
      // Finds the anchor pair around the shade, stopping at 3 so that a + 1 stays in the table.
      // Shade 13 gives a = 3, step 1 of 3.
      int a = 0;
      while (a < 3 && shade > kAnchorShade[a + 1]) ++a;
      const Rgb from = kAnchors[ramp][a], to = kAnchors[ramp][a + 1];
      const int step = shade - kAnchorShade[a], steps = kAnchorShade[a + 1] - kAnchorShade[a];
      put(kFirstRampColour + ramp * kShades + shade,
          {Between(from.r, to.r, step, steps), Between(from.g, to.g, step, steps), Between(from.b, to.b, step, steps)});
    }
  }
  return palette;
}

}  // namespace

std::uint8_t Shade(Ramp ramp, int shade) {
  // Clamping keeps a brightened or darkened shade from running into the next ramp. Shade 7 of
  // kTeal is 16 + 2 * 16 + 7 = 55.
  return static_cast<std::uint8_t>(kFirstRampColour + static_cast<int>(ramp) * kShades + std::clamp(shade, 0, kShades - 1));
}

const kit::Palette& MasterPalette() {
  // A local static, so the returned reference stays good until the program ends.
  static const kit::Palette palette = Build();
  return palette;
}

}  // namespace zorbles::art
