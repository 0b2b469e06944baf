// "The last winner...": a proud Zorble champion. The game draws its caption on a box at (10, 10),
// so the top left corner is kept plain.
#include <algorithm>

#include "canvas.h"
#include "lettering.h"
#include "pictures.h"
#include "platform/kit/kit.h"
#include "sprites.h"

namespace zorbles::art {
namespace {

// The caption's box covers x 4..151, y 8..15; nothing busy within this corner.
constexpr kit::Rect kCaptionCorner{0, 168, 0, 28};

// Confetti and Spotlight test each point with this. The star fields, bursts and planets are kept
// out of the corner only by the coordinates chosen for them.
bool InCorner(int x, int y) { return kit::Contains(kCaptionCorner, x, y); }

// A spotlight from above: a cone of light widening to the floor, brightening what it falls on.
void Spotlight(int topX, int bottomX, int bottomY, int spread, Ramp ramp) {
  // The axis and the half-width both move in proportion to y, so bottomY must not be 0. For the
  // podium's call (200 to 160, bottomY 160, spread 60), row 80 has its axis at 180 and a
  // half-width of 33, lighting x 147..213.
  for (int y = 0; y <= bottomY; ++y) {
    const int cx = topX + (bottomX - topX) * y / bottomY, half = 3 + spread * y / bottomY;
    // The gain falls from 5 on the axis to 2 at the rim.
    for (int x = cx - half; x <= cx + half; ++x)
      if (!InCorner(x, y)) Lighten(x, y, 2 + (half - std::abs(x - cx)) * 3 / std::max(half, 1), ramp);
  }
  // The pool of light on the floor is an ellipse of half-width spread + 10 and half-height 6, its
  // equation multiplied out to stay in integers. Its upper half overlaps the last rows of the
  // cone, which are lightened twice.
  for (int dy = -6; dy <= 6; ++dy)
    for (int dx = -spread - 10; dx <= spread + 10; ++dx)
      if (dx * dx * 36 + dy * dy * (spread + 10) * (spread + 10) <= 36 * (spread + 10) * (spread + 10))
        Lighten(bottomX + dx, bottomY + dy, 3, ramp);
}

// `count` is the number of tries: a piece that lands in the corner is dropped, not thrown again.
// It is dropped before its colour is drawn, so altering the corner also changes the pieces that
// follow.
void Confetti(Prng& prng, int count, int maxY) {
  constexpr Ramp kColours[] = {Ramp::kCrimson, Ramp::kGold, Ramp::kLime, Ramp::kTeal, Ramp::kPink, Ramp::kSpace};
  for (int i = 0; i < count; ++i) {
    const int x = prng.Between(0, 319), y = prng.Between(0, maxY);
    if (InCorner(x, y)) continue;
    // The 6 is the length of kColours; change them together.
    const Ramp ramp = kColours[prng.Below(6)];
    Put(x, y, Shade(ramp, 14));
    // The darker lower pixel steps right on odd pieces, so half of them slant. It moves only down
    // or right, so it can't enter the corner.
    Put(x + (i & 1), y + 1, Shade(ramp, 9));
  }
}

void Stage(int top) {
  for (int y = top; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      // Tiles of 20 by 8 pixels, alternate ones 20 levels brighter, darken by 2 a row. With top
      // 160, the tile at x 0 starts at 120 and its neighbour at x 20 at 140.
      const int level = 120 - (y - top) * 2 + ((x / 20 + y / 8) % 2) * 20;
      Put(x, y, Dither(Ramp::kViolet, level, x, y));
    }
}

}  // namespace

// Painted from back to front, so the order of the calls decides what covers what.
void DrawWinnerPodium() {
  FillGradient({0, 319, 0, 199}, Ramp::kPurple, 0, 90);
  Prng prng(71);
  Stars(prng, {170, 319, 0, 120}, 160);
  // Starts at row 30 because the caption's corner reaches down to row 28; the field above begins
  // right of it, at x 170.
  Stars(prng, {0, 169, 30, 120}, 80);
  DrawBurst(250, 36, 34, Ramp::kGold, 72);
  DrawBurst(300, 90, 22, Ramp::kPink, 73);
  DrawBurst(40, 70, 24, Ramp::kTeal, 74);
  DrawBurst(120, 48, 16, Ramp::kLime, 75);
  Planet moon;
  moon.cx = 26;
  moon.cy = 42;
  moon.r = 10;
  moon.ramp = Ramp::kIce;
  moon.surface = Surface::kCraters;
  moon.lightX = 200;
  moon.seed = 76;
  DrawPlanet(moon);
  Stage(160);
  // Follows Stage because it brightens pixels already there, and precedes the podium and figures
  // so that they keep their own shades.
  Spotlight(200, 160, 160, 60, Ramp::kGold);
  // The podium: second, first and third places.
  Plate({96, 140, 136, 170}, Ramp::kMetal, 10, 2);
  Plate({140, 180, 120, 170}, Ramp::kGold, 11, 2);
  Plate({180, 224, 144, 170}, Ramp::kDesert, 10, 2);
  Lettering place;
  place.scaleX = 2;
  place.scaleY = 2;
  place.fill = Ramp::kCrimson;
  place.topLevel = 200;
  place.bottomLevel = 120;
  DrawLettering(152, 136, "1", place);
  place.fill = Ramp::kSpace;
  DrawLettering(110, 148, "2", place);
  DrawLettering(194, 152, "3", place);

  Zorble champ;
  champ.cx = 160;
  champ.cy = 90;
  champ.r = 26;
  champ.skin = Ramp::kLime;
  champ.crown = true;
  champ.medal = true;
  champ.waving = true;
  champ.lookY = -1;
  DrawZorble(champ);
  Zorble second;
  second.cx = 118;
  second.cy = 120;
  second.r = 14;
  second.skin = Ramp::kPink;
  // Second looks right and third looks left, both towards the champion between them.
  second.lookX = 2;
  DrawZorble(second);
  Zorble third;
  third.cx = 202;
  third.cy = 126;
  third.r = 13;
  third.skin = Ramp::kTeal;
  third.lookX = -2;
  DrawZorble(third);
  DrawTrophy(262, 168, 56);
  DrawTrophy(56, 168, 36);
  // After the figures, so that pieces fall in front of them; the limit of 150 keeps it above the
  // lettering at row 178.
  Confetti(prng, 260, 150);
  Lettering cheer;
  cheer.scaleX = 2;
  cheer.scaleY = 2;
  cheer.fill = Ramp::kGold;
  cheer.chrome = true;
  cheer.outline = 1;
  DrawLetteringCentred(178, "CHAMPION PILOT", cheer);
}

void DrawWinnerParade() {
  FillGradient({0, 319, 0, 199}, Ramp::kSpace, 0, 80);
  Prng prng(81);
  Stars(prng, {170, 319, 0, 199}, 200);
  Stars(prng, {0, 169, 30, 199}, 120);
  Nebula(250, 90, 100, 60, Ramp::kTeal, 170, 82);
  DrawBurst(56, 78, 30, Ramp::kCrimson, 83);
  DrawBurst(296, 120, 20, Ramp::kGold, 84);
  DrawBurst(190, 96, 16, Ramp::kLime, 85);
  DrawBurst(124, 46, 15, Ramp::kPink, 87);
  Planet moon;
  moon.cx = 30;
  moon.cy = 42;
  moon.r = 11;
  moon.ramp = Ramp::kGold;
  moon.surface = Surface::kCraters;
  moon.lightX = 200;
  moon.seed = 88;
  DrawPlanet(moon);
  // A saucer towing a banner across the sky.
  for (int x = 176; x < 238; ++x) {
    // One offset per column shifts the cloth and both gold edges together, so the banner stays 18
    // rows deep between them.
    const int wave = Sin(x * 12) * 3 / 1024;
    for (int y = 34 + wave; y < 52 + wave; ++y) Put(x, y, Dither(Ramp::kCrimson, 170 + Sin(x * 12 + 90) / 12, x, y));
    Put(x, 33 + wave, Shade(Ramp::kGold, 13));
    Put(x, 52 + wave, Shade(Ramp::kGold, 8));
  }
  kit::SetColor(Shade(Ramp::kMetal, 11));
  kit::MoveTo(238, 43);
  // The cord ends 2 pixels inside the saucer's left edge (278 - 30 = 248), and the saucer, drawn
  // later, covers the join.
  kit::DrawLineTo(250, 46);
  DrawSmallTextShadowed(180, 39, "HOORAY!", Shade(Ramp::kGold, 15), Shade(Ramp::kCrimson, 2));
  Saucer ride;
  ride.cx = 278;
  ride.cy = 46;
  ride.r = 30;
  ride.pilot = Ramp::kPink;
  ride.lights = Ramp::kCrimson;
  DrawSaucer(ride);

  Hills(156, 5, 60, Ramp::kGreen, 130, 30, 86);
  Zorble champ;
  champ.cx = 140;
  champ.cy = 114;
  champ.r = 40;
  champ.skin = Ramp::kLime;
  champ.medal = true;
  champ.waving = true;
  champ.lookX = 1;
  champ.lookY = -1;
  DrawZorble(champ);
  DrawTrophy(236, 158, 58);
  constexpr Ramp kSkins[] = {Ramp::kTeal, Ramp::kPink, Ramp::kGold, Ramp::kLime, Ramp::kPink, Ramp::kTeal, Ramp::kGold};
  // Seven fans, one for each entry of kSkins, stand 46 pixels apart from x 22 to 298, with heights
  // and sizes varied by index.
  for (int i = 0; i < 7; ++i) {
    Zorble fan;
    fan.cx = 22 + i * 46;
    fan.cy = 184 + (i % 2) * 5;
    fan.r = 12 + (i % 3) * 2;
    fan.skin = kSkins[i];
    fan.waving = i % 2 == 0;
    fan.lookY = -2;
    // The champion stands at x 140, so fans on either side turn towards the middle.
    fan.lookX = fan.cx < 140 ? 2 : -2;
    fan.feet = false;
    DrawZorble(fan);
  }
  Confetti(prng, 220, 150);
}

}  // namespace zorbles::art
