#pragma once
// The one palette every picture carries: the sixteen standard colours the game draws its texts
// and frames in, then fifteen ramps of sixteen shades, darkest first, and a grey ramp.
#include <cstdint>

#include "platform/kit/page.h"

namespace zorbles::art {

enum class Ramp {
  kSpace,    // deep space blue to pale blue
  kPurple,   // nebula purple to pink-white
  kTeal,     // nebula teal to pale cyan
  kMetal,    // cool grey hull metal
  kFlame,    // black, red, orange, yellow, white
  kGreen,    // planet forests
  kDesert,   // planet sand and rust
  kIce,      // ice and glass
  kGold,     // trophies and lettering
  kPink,     // Zorble skin
  kCrimson,  // deep reds
  kLime,     // Zorble skin, the other kind
  kViolet,   // blue-violet
  kDusk,     // navy, plum, rose, amber: horizons
  kGrey,     // neutral black to white
};

inline constexpr int kRampCount = 15;
inline constexpr int kShades = 16;
inline constexpr int kFirstRampColour = 16;

// Standard colours by their usual names.
enum Standard : std::uint8_t {
  kBlack = 0, kBlue, kGreenStd, kCyan, kRed, kMagenta, kBrown, kLightGrey,
  kDarkGrey, kLightBlue, kLightGreen, kLightCyan, kLightRed, kLightMagenta, kYellow, kWhite
};

// Colour index of shade 0..15 of a ramp; shades outside that range are clamped.
std::uint8_t Shade(Ramp ramp, int shade);

const kit::Palette& MasterPalette();

}  // namespace zorbles::art
