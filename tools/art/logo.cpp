// The maker's logo screen, in its two colourings.
#include "canvas.h"
#include "lettering.h"
#include "pictures.h"
#include "sprites.h"

namespace zorbles::art {
namespace {

// Both colourings fill this by position, and the nine ramps share a type, so a swapped pair still
// compiles. Keep the order in step with DrawLogo and DrawLogoBlue.
struct LogoColours {
  Ramp sky, nebula, maker, partner, title, subtitle, planet, planetBands, ring;
  std::uint8_t presents;
  std::uint32_t seed;
};

// Paints back to front: sky, planet, lettering, saucer. The layout is the same for both
// colourings; just the ramps and the random seeds differ.
void DrawLogoIn(const LogoColours& c) {
  FillGradient({0, 319, 0, 199}, c.sky, 0, 70);
  Nebula(250, 60, 120, 70, c.nebula, 200, c.seed);
  Nebula(40, 150, 110, 60, c.nebula, 150, c.seed + 1);
  Prng prng(c.seed);
  Stars(prng, {0, 319, 0, 199}, 420);

  Planet giant;
  // Centre and radius push the right and lower parts of the planet off the 320 x 200 screen.
  giant.cx = 286;
  giant.cy = 194;
  giant.r = 66;
  giant.ramp = c.planet;
  giant.second = c.planetBands;
  giant.surface = Surface::kBands;
  giant.lightX = -170;
  giant.lightY = -150;
  giant.seed = c.seed + 2;
  giant.atmosphere = true;
  DrawRing(giant, 80, 116, 46, c.ring);
  DrawPlanet(giant);
  // Repeats the call made before the planet; the two must keep the same figures to describe one
  // ring.
  DrawRing(giant, 80, 116, 46, c.ring);

  Lettering maker;
  maker.scaleX = 5;
  maker.scaleY = 5;
  maker.fill = c.maker;
  maker.chrome = true;
  maker.outline = 2;
  maker.outlineColour = Shade(c.maker, 1);
  maker.shadowDx = 4;
  maker.shadowDy = 4;
  // Seven letters at scale 5 are 280 pixels wide, leaving 20 each side, and fill rows 10 to 49,
  // above the next line at 62.
  DrawLetteringCentred(10, "Pemby's", maker);

  Lettering partner;
  partner.scaleX = 2;
  partner.scaleY = 2;
  partner.fill = c.partner;
  partner.topLevel = 255;
  partner.bottomLevel = 120;
  DrawLetteringCentred(62, "Ziroz Ovezira", partner);
  DrawSmallTextCentred(86, "p r e s e n t s", c.presents);

  Lettering title;
  title.scaleX = 3;
  title.scaleY = 3;
  title.fill = c.title;
  title.topLevel = 255;
  title.bottomLevel = 70;
  title.outline = 2;
  title.outlineColour = kBlack;
  title.shadowDx = 3;
  title.shadowDy = 3;
  title.shadowColour = Shade(c.sky, 1);
  DrawLetteringCentred(104, "SPACE ZORBLE", title);
  // Copied after the title's style is complete, so size, outline and shadow carry over and only
  // the fill changes.
  Lettering sub = title;
  sub.fill = c.subtitle;
  DrawLetteringCentred(136, "SKILL TEST", sub);

  Saucer saucer;
  saucer.cx = 46;
  saucer.cy = 178;
  saucer.r = 26;
  saucer.hull = Ramp::kMetal;
  saucer.lights = c.title;
  DrawSaucer(saucer);
}

}  // namespace

void DrawLogo() {
  DrawLogoIn({Ramp::kSpace, Ramp::kPurple, Ramp::kGold, Ramp::kTeal, Ramp::kFlame, Ramp::kPink, Ramp::kDesert,
              Ramp::kGold, Ramp::kDesert, Shade(Ramp::kGrey, 13), 11});
}

void DrawLogoBlue() {
  DrawLogoIn({Ramp::kSpace, Ramp::kViolet, Ramp::kIce, Ramp::kSpace, Ramp::kIce, Ramp::kViolet, Ramp::kViolet,
              Ramp::kSpace, Ramp::kIce, Shade(Ramp::kSpace, 13), 23});
}

}  // namespace zorbles::art
