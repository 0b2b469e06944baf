/*
 * Draws the figures and props of the pictures, each scaled by whole-number percentages from one
 * size. Everything is painted straight onto the kit's page from back to front, so the order of
 * calls decides what hides what. Several steps read the page back and change what they find, which
 * means the background and the earlier layers must already be there. DrawSaucer uses DrawZorble
 * for its pilot, and the curved surfaces of rocket and trophy share CylinderLevel.
 */
#include "sprites.h"

#include <algorithm>

#include "canvas.h"
#include "platform/kit/kit.h"

namespace zorbles::art {
namespace {

// x scaled by a percentage, for proportions of a figure.
int Pct(int value, int percent) { return value * percent / 100; }

// A thick stroke: the kit's line drawn side by side.
void Stroke(int x0, int y0, int x1, int y1, std::uint8_t colour, int width) {
  // Copies are set side by side horizontally, to the right of x0. A steep line gains its full
  // width, while a level one would only get longer.
  kit::SetColor(colour);
  for (int w = 0; w < width; ++w) {
    kit::MoveTo(x0 + w, y0);
    kit::DrawLineTo(x1 + w, y1);
  }
}

// A cylinder standing upright, lit from the left: shade by the column's place across it.
int CylinderLevel(int dx, int half) {
  // t and nz are the sideways and forward parts of the surface's direction, in 256ths, weighed
  // against a light from the left. The left edge comes out at 140, the middle at 229 and the right
  // edge at 40. Clamping t keeps the square root's argument from going negative.
  const int t = std::clamp(dx * 256 / std::max(half, 1), -256, 256);
  const int nz = Isqrt(65536 - t * t);
  const int lambert = (-120 * t + 226 * nz) / 256;
  return 40 + std::max(0, lambert) * 215 / 256;
}

// Paints rim, white, lid shadow, iris, pupil and highlight in turn. A look of 1 moves the iris by
// a fifth of the eye's radius, and negative values look left or up.
void Eye(int x, int y, int rx, int ry, Ramp skin, int lookX, int lookY) {
  FillEllipse(x, y, rx + 1, ry + 1, Shade(skin, 1));
  // The shadow loop below finds the eyeball by reading this exact colour back, so the two must
  // change together, and the loop must run before the iris is drawn.
  FillEllipse(x, y, rx, ry, Shade(Ramp::kGrey, 15));
  // The lower part of the eyeball in the lid's shadow.
  for (int dy = ry / 3; dy <= ry; ++dy)
    for (int dx = -rx; dx <= rx; ++dx)
      if (Get(x + dx, y + dy) == Shade(Ramp::kGrey, 15) && ((x + dx + y + dy) & 1)) Put(x + dx, y + dy, Shade(Ramp::kIce, 12));
  // The added ry / 8 rests the gaze slightly below the centre.
  const int px = x + lookX * rx / 5, py = y + lookY * ry / 5 + ry / 8;
  FillEllipse(px, py, Pct(rx, 60), Pct(ry, 58), Shade(Ramp::kTeal, 7));
  FillEllipse(px, py, Pct(rx, 36), Pct(ry, 36), kBlack);
  // Both bounds of the rectangle are included, so even the smallest eye gets a highlight of 2 x 2
  // pixels.
  const int g = std::max(1, rx / 6);
  kit::SetColor(kWhite);
  kit::FillRect(px - Pct(rx, 30), px - Pct(rx, 30) + g, py - Pct(ry, 30), py - Pct(ry, 30) + g);
}

}  // namespace

// r is half the body's width. Antennae, arms and feet reach beyond it: for r = 18 the antenna tips
// sit 24 pixels above the centre, though the body ends at 15. Limbs come before the body so that
// it hides their inner ends, and the face and medal go on top.
void DrawZorble(const Zorble& z) {
  const int r = z.r, ry = r * 5 / 6;
  if (z.feet) {
    DrawBall(z.cx - Pct(r, 45), z.cy + Pct(ry, 88), Pct(r, 32), Pct(r, 16), z.skin, 1, 9);
    DrawBall(z.cx + Pct(r, 45), z.cy + Pct(ry, 88), Pct(r, 32), Pct(r, 16), z.skin, 1, 9);
  }
  if (z.antennae) {
    // The minimums keep stalk and tip visible on very small figures.
    const int stalk = std::max(1, r / 12);
    const int tipR = std::max(2, r / 7);
    for (const int side : {-1, 1}) {
      // The base lies inside the body's ellipse, so the body drawn later covers the joint.
      const int baseX = z.cx + side * Pct(r, 30), baseY = z.cy - Pct(ry, 80);
      const int midX = z.cx + side * Pct(r, 44), midY = z.cy - ry - Pct(r, 30);
      const int tipX = z.cx + side * Pct(r, 64), tipY = z.cy - ry - Pct(r, 55);
      Stroke(baseX, baseY, midX, midY, Shade(z.skin, 4), stalk);
      Stroke(midX, midY, tipX, tipY, Shade(z.skin, 4), stalk);
      Glow(tipX, tipY, tipR * 3, tipR * 5 / 2, Ramp::kGold, 150);
      DrawBall(tipX, tipY, tipR, tipR * 5 / 6 + 1, Ramp::kGold, 6, 15);
    }
  }
  // Arms: stubby, one raised when waving.
  DrawBall(z.cx - r - Pct(r, 5), z.cy + Pct(ry, 25), Pct(r, 20), Pct(r, 28), z.skin, 1, 10);
  if (z.waving) {
    // The forearm starts inside the body and ends just short of the hand's centre, so the ball
    // covers its end.
    Stroke(z.cx + Pct(r, 85), z.cy - Pct(ry, 10), z.cx + Pct(r, 120), z.cy - Pct(ry, 70), Shade(z.skin, 5), std::max(2, r / 6));
    DrawBall(z.cx + Pct(r, 124), z.cy - Pct(ry, 78), Pct(r, 17), Pct(r, 15), z.skin, 3, 13);
  } else {
    DrawBall(z.cx + r + Pct(r, 5), z.cy + Pct(ry, 25), Pct(r, 20), Pct(r, 28), z.skin, 1, 10);
  }

  // One pixel larger than the body in the darkest shade, which leaves a thin rim once the body is
  // drawn.
  FillEllipse(z.cx, z.cy, r + 1, ry + 1, Shade(z.skin, 0));
  DrawBall(z.cx, z.cy, r, ry, z.skin, 2, 14);
  // A paler belly.
  for (int dy = 0; dy <= Pct(ry, 70); ++dy)
    for (int dx = -Pct(r, 55); dx <= Pct(r, 55); ++dx) {
      // Offsets are scaled so that the ellipse's edge lies at 256, whose square is the limit
      // tested next. The max guards tiny figures against division by zero.
      const int ex = dx * 256 / std::max(Pct(r, 55), 1), ey = (dy - Pct(ry, 35)) * 256 / std::max(Pct(ry, 35), 1);
      if (ex * ex + ey * ey > 65536) continue;
      const std::uint8_t under = Get(z.cx + dx, z.cy + dy + Pct(ry, 20));
      // Lightens every other pixel by two shades, and only where the skin's own ramp is found,
      // which spares a background of another ramp. Eyes and mouth come later and so keep their
      // colours.
      if (RampOf(under) == z.skin && ((dx + dy) & 1) == 0)
        Put(z.cx + dx, z.cy + dy + Pct(ry, 20), Shade(z.skin, ShadeOf(under) + 2));
    }

  if (z.crown) {
    // The base sits a little below the top of the body, so no gap shows under the crown.
    const int w = Pct(r, 40), base = z.cy - ry + Pct(ry, 8), h = Pct(r, 38);
    FillPolygon({{z.cx - w, base}, {z.cx - w, base - h}, {z.cx - w / 2, base - h / 2}, {z.cx, base - h - 2},
                 {z.cx + w / 2, base - h / 2}, {z.cx + w, base - h}, {z.cx + w, base}},
                Shade(Ramp::kGold, 11));
    kit::SetColor(Shade(Ramp::kGold, 5));
    kit::FillRect(z.cx - w, z.cx + w, base - 2, base);
    // The middle jewel is raised by 2 because the middle point of the crown is 2 pixels taller.
    for (const int jx : {z.cx - w, z.cx, z.cx + w}) DrawBall(jx, base - h - (jx == z.cx ? 2 : 0), 2, 2, Ramp::kCrimson, 8, 15);
  }

  const int eyeY = z.cy - Pct(ry, 22);
  Eye(z.cx - Pct(r, 36), eyeY, Pct(r, 25), Pct(r, 29), z.skin, z.lookX, z.lookY);
  Eye(z.cx + Pct(r, 36), eyeY, Pct(r, 25), Pct(r, 29), z.skin, z.lookX, z.lookY);

  // Cheeks.
  for (const int side : {-1, 1})
    FillEllipse(z.cx + side * Pct(r, 62), z.cy + Pct(ry, 22), std::max(1, Pct(r, 10)), std::max(1, Pct(r, 5)), Shade(Ramp::kPink, 10));

  // A wide smile with a tongue and one tooth.
  const int mx = z.cx, my = z.cy + Pct(ry, 22), mrx = Pct(r, 36), mry = Pct(r, 30);
  // Starting at dy = 0 gives the lower half of an ellipse, which makes the smile.
  for (int dy = 0; dy <= mry; ++dy)
    for (int dx = -mrx; dx <= mrx; ++dx) {
      // The ellipse test is multiplied out, so it needs no division even when a radius is 0.
      if (dx * dx * mry * mry + dy * dy * mrx * mrx > mrx * mrx * mry * mry) continue;
      // Positions as percentages of the mouth's radii. The tongue is centred three quarters of the
      // way down, and the weight of 6 on ty makes it wide and flat; the mouth's edge cuts off the
      // rest.
      const int tx = dx * 100 / std::max(mrx, 1), ty = (dy - mry * 3 / 4) * 100 / std::max(mry, 1);
      const bool tongue = tx * tx + ty * ty * 6 < 52 * 52;
      Put(mx + dx, my + dy, tongue ? Shade(Ramp::kPink, 10 - dy * 4 / std::max(mry, 1)) : Shade(Ramp::kCrimson, 2));
    }
  kit::SetColor(Shade(z.skin, 1));
  kit::FillRect(mx - mrx, mx + mrx, my, my);
  kit::SetColor(kWhite);
  kit::FillRect(mx + Pct(mrx, 20), mx + Pct(mrx, 45), my + 1, my + std::max(2, mry / 3));

  if (z.medal) {
    // Each ribbon ends at top + mr / 2, inside the disc, so the disc must be drawn after them to
    // hide the ends.
    const int ribbon = z.cy + Pct(ry, 64), top = z.cy + Pct(ry, 74), mr = std::max(4, r / 5);
    FillPolygon({{z.cx - Pct(r, 46), ribbon}, {z.cx - Pct(r, 32), ribbon - 1}, {z.cx + 2, top + mr / 2}, {z.cx - 3, top + mr / 2}},
                Shade(Ramp::kCrimson, 9));
    FillPolygon({{z.cx + Pct(r, 46), ribbon}, {z.cx + Pct(r, 32), ribbon - 1}, {z.cx - 2, top + mr / 2}, {z.cx + 3, top + mr / 2}},
                Shade(Ramp::kSpace, 10));
    FillEllipse(z.cx, top + mr, mr + 1, mr * 5 / 6 + 1, Shade(Ramp::kGold, 3));
    DrawBall(z.cx, top + mr, mr, mr * 5 / 6, Ramp::kGold, 6, 15);
    Glint(z.cx - mr / 3, top + mr - mr / 3, std::max(2, mr / 2), Ramp::kGold);
  }
}

// The hull is drawn after the dome and the pilot and hides their lower parts. The beam comes
// first, so that the craft stays in front of its own light.
void DrawSaucer(const Saucer& s) {
  const int r = s.r, ry = std::max(3, r / 4);
  if (s.beam) {
    // A cone of light that brightens what it passes over, strongest along its middle.
    for (int y = s.cy + ry; y < kit::kScreenH; ++y) {
      const int t = y - s.cy - ry;
      // The cone widens by two pixels on each side for every three rows down.
      const int half = Pct(r, 30) + t * 2 / 3;
      for (int x = s.cx - half; x <= s.cx + half; ++x) {
        const int edge = half - std::abs(x - s.cx);
        // The strength is 1 at the cone's edge and at most 5 in the middle, less 1 for each 60
        // rows down. Scenery meant to be lit must be on the page before this call.
        Lighten(x, y, std::min(5, 1 + edge * 6 / std::max(half, 1)) - t / 60, Ramp::kTeal);
      }
    }
  }
  // The dome, with its pilot looking out.
  const int domeY = s.cy - ry * 3 / 4, domeRx = Pct(r, 44), domeRy = Pct(r, 42);
  DrawBall(s.cx, domeY, domeRx, domeRy, Ramp::kIce, 2, 9);
  Zorble pilot;
  pilot.cx = s.cx;
  pilot.cy = domeY - Pct(domeRy, 12);
  pilot.r = Pct(r, 22);
  pilot.skin = s.pilot;
  pilot.feet = false;
  // At r = 30 the pilot's radius is only 6, and below that the antennae are left off.
  pilot.antennae = r >= 30;
  DrawZorble(pilot);
  // Highlights on the glass.
  for (int a = 200; a <= 250; a += 2) {
    // Cos and Sin are in 1024ths, so the division comes last to keep precision. With y growing
    // downwards, 200 to 250 degrees is the upper left of the dome.
    const int x = s.cx + Cos(a) * Pct(domeRx, 78) / 1024, y = domeY + Sin(a) * Pct(domeRy, 78) / 1024;
    Put(x, y, kWhite);
    Put(x + 1, y, Shade(Ramp::kIce, 13));
  }
  DrawBall(s.cx, s.cy, r, ry, s.hull, 2, 15);
  kit::SetColor(Shade(s.hull, 3));
  kit::MoveTo(s.cx - r + 2, s.cy + 1);
  kit::DrawLineTo(s.cx + r - 2, s.cy + 1);
  for (int i = -3; i <= 3; ++i) {
    // Seven lights at angles from -66 to 66 degrees: the sine crowds them towards the ends and the
    // cosine drops the middle ones lower, so the row follows the near rim.
    const int x = s.cx + Sin(i * 22) * Pct(r, 82) / 1024, y = s.cy + ry / 3 + (Cos(i * 22) * ry / 4) / 1024;
    const Ramp ramp = (i & 1) ? Ramp::kFlame : s.lights;
    // The glow goes first and the bulb on top, so the centre keeps its full brightness.
    Glow(x, y, 5, 4, ramp, 140);
    FillEllipse(x, y, 1, 1, Shade(ramp, 15));
  }
  Glow(s.cx, s.cy + ry + 1, Pct(r, 45), ry, Ramp::kTeal, 170);
}

void DrawRocket(const Rocket& rk) {
  const int half = std::max(3, rk.height / 8);
  // The body ends at 82 percent of the height; fins and nozzle take up part of the rest, and the
  // flame is extra length below.
  const int noseH = Pct(rk.height, 32), bottom = rk.top + Pct(rk.height, 82);
  // Fins behind the body.
  for (const int side : {-1, 1}) {
    FillPolygon({{rk.cx + side * half, bottom - Pct(rk.height, 26)}, {rk.cx + side * (half * 5 / 2), bottom + Pct(rk.height, 8)},
                 {rk.cx + side * (half * 5 / 2), bottom + Pct(rk.height, 14)}, {rk.cx + side * half, bottom}},
                Shade(rk.fins, side < 0 ? 11 : 6));
  }
  for (int y = rk.top; y <= bottom; ++y) {
    int w = half;
    // The width grows with the square root of the distance from the tip, giving a rounded nose.
    // For height 48, half is 6 and noseH 15, so 4 rows down it is 6 * 8 / 16 = 3 to each side.
    if (y < rk.top + noseH) w = half * Isqrt((y - rk.top) * 256 / std::max(noseH, 1)) / 16;
    // The nose colour stops a little above the point where the body reaches full width.
    const bool nose = y < rk.top + noseH * 9 / 10;
    const bool stripe = y > bottom - Pct(rk.height, 14) && y < bottom - Pct(rk.height, 8);
    for (int x = rk.cx - w; x <= rk.cx + w; ++x)
      Put(x, y, Dither(nose || stripe ? rk.fins : rk.body, CylinderLevel(x - rk.cx, std::max(w, 1)), x, y));
  }
  // The middle fin, seen edge on.
  kit::SetColor(Shade(rk.fins, 4));
  kit::FillRect(rk.cx - 1, rk.cx + 1, bottom - Pct(rk.height, 20), bottom + Pct(rk.height, 14));
  // A porthole.
  const int py = rk.top + Pct(rk.height, 46), pr = Pct(half, 62);
  FillEllipse(rk.cx, py, pr + 1, pr * 5 / 6 + 1, Shade(rk.body, 3));
  DrawBall(rk.cx, py, pr, pr * 5 / 6, Ramp::kIce, 4, 15);
  // The nozzle and its flame.
  FillPolygon({{rk.cx - Pct(half, 60), bottom}, {rk.cx + Pct(half, 60), bottom}, {rk.cx + Pct(half, 80), bottom + Pct(rk.height, 7)},
               {rk.cx - Pct(half, 80), bottom + Pct(rk.height, 7)}},
              Shade(Ramp::kMetal, 5));
  const int start = bottom + Pct(rk.height, 7) + 1;
  // A flame of 0 skips the loop, so the rocket stands with its engine off.
  for (int y = start; y < start + rk.flame; ++y) {
    const int t = (y - start) * 256 / std::max(rk.flame, 1);
    // The width shrinks as a square root and closes to a rounded tip; the first rows, where t is
    // under 40, are a pixel wider on each side.
    const int w = Pct(half, 85) * Isqrt((256 - t) * 256) / 256 + (t < 40 ? 1 : 0);
    for (int x = rk.cx - w; x <= rk.cx + w; ++x) {
      const int across = std::abs(x - rk.cx) * 256 / std::max(w, 1);
      const int flicker = (Noise(x * 3, y * 2, 6, 77) - 128) / 3;
      // Brightest at the nozzle's centre, fading both downwards and outwards, with the noise
      // breaking up the smooth bands.
      Put(x, y, Dither(Ramp::kFlame, 255 - t * 3 / 4 - across * 2 / 5 + flicker, x, y));
    }
  }
}

// bottom is the lowest row of the plinth, and the trophy is built upwards from it. The cup's top
// is at 96 percent of h.
void DrawTrophy(int cx, int bottom, int h) {
  const int plinthH = Pct(h, 20), stemTop = bottom - Pct(h, 45);
  Plate({cx - Pct(h, 34), cx + Pct(h, 34), bottom - plinthH, bottom}, Ramp::kDesert, 5, 2);
  Plate({cx - Pct(h, 24), cx + Pct(h, 24), bottom - plinthH + 3, bottom - 3}, Ramp::kGold, 9, 1);
  for (int y = stemTop; y < bottom - plinthH; ++y) {
    // The lowest part of the stem flares out into a foot.
    const int w = y > bottom - plinthH - Pct(h, 6) ? Pct(h, 14) : Pct(h, 5);
    for (int x = cx - w; x <= cx + w; ++x) Put(x, y, Dither(Ramp::kGold, CylinderLevel(x - cx, w), x, y));
  }
  const int cupTop = bottom - Pct(h, 96), cupH = stemTop - cupTop, cupW = Pct(h, 30);
  // Handles first, so the cup covers their inner ends.
  kit::SetColor(Shade(Ramp::kGold, 12));
  // Three ellipses, each a pixel nearer the middle, thicken the handle; the right side mirrors the
  // left.
  for (int t = 0; t < 3; ++t) {
    kit::MoveTo(cx - cupW - Pct(h, 4) + t, cupTop + Pct(cupH, 40));
    kit::DrawEllipse(Pct(h, 11), Pct(h, 14));
    kit::MoveTo(cx + cupW + Pct(h, 4) - t, cupTop + Pct(cupH, 40));
    kit::DrawEllipse(Pct(h, 11), Pct(h, 14));
  }
  for (int y = cupTop; y <= stemTop; ++y) {
    // dy runs from 0 at the rim to 256 at the stem, so the cup narrows along a quarter ellipse
    // from cupW to nothing, where the stem takes over.
    const int dy = (y - cupTop) * 256 / std::max(cupH, 1);
    const int w = cupW * Isqrt(65536 - dy * dy) / 256;
    for (int x = cx - w; x <= cx + w; ++x) Put(x, y, Dither(Ramp::kGold, CylinderLevel(x - cx, std::max(w, 1)), x, y));
  }
  FillEllipse(cx, cupTop, cupW, std::max(2, cupW / 5), Shade(Ramp::kGold, 14));
  // The darker ellipse is smaller and a pixel lower, leaving a bright lip round what looks like a
  // hollow.
  FillEllipse(cx, cupTop + 1, cupW - 2, std::max(1, cupW / 5 - 1), Shade(Ramp::kGold, 4));
  Glint(cx - cupW / 2, cupTop + cupH / 3, std::max(3, h / 12), Ramp::kGold);
}

void DrawBurst(int cx, int cy, int r, Ramp ramp, unsigned seed) {
  // The generator is local, so a seed gives the same burst each time. Every ray draws its angle
  // and then its length, and swapping those draws would change the picture.
  Prng prng(seed);
  for (int ray = 0; ray < 24; ++ray) {
    // Rays are 15 degrees apart and shift by up to 5, so neighbours never cross.
    const int angle = ray * 15 + prng.Between(-5, 5);
    const int length = r * prng.Between(70, 100) / 100;
    for (int d = 2; d <= length; d += 2) {
      const int x = cx + Cos(angle) * d / 1024, y = cy + Sin(angle) * d * 5 / 6 / 1024;
      // Fades from near 15 at the centre to 6 at the tip, where the white end point is then set.
      Put(x, y, Shade(ramp, 15 - d * 9 / std::max(length, 1)));
    }
    const int ex = cx + Cos(angle) * length / 1024, ey = cy + Sin(angle) * length * 5 / 6 / 1024;
    Put(ex, ey, kWhite);
  }
  // Comes last, so it also brightens the middle where the rays meet.
  Glow(cx, cy, r / 3, r / 4, ramp, 200);
}

}  // namespace zorbles::art
