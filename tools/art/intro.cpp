// The opening pictures: a title card, then the story of the Space Zorbles in three pictures.
#include <string_view>

#include "canvas.h"
#include "lettering.h"
#include "pictures.h"
#include "platform/kit/kit.h"
#include "sprites.h"

namespace zorbles::art {
namespace {

// Two lines of the story on a band of smoked glass across the bottom.
void StoryLines(std::string_view first, std::string_view second) {
  // Darken works on the pixels already there, so the picture must be finished before this is
  // called; anything drawn later would lie over the band and its text.
  Darken({0, 319, 174, 199}, 9);
  kit::SetColor(Shade(Ramp::kGold, 10));
  kit::FillRect(0, 319, 173, 173);
  DrawSmallTextCentred(178, first, kWhite, Shade(Ramp::kSpace, 2));
  DrawSmallTextCentred(189, second, kYellow, Shade(Ramp::kSpace, 2));
}

// A glowing bulb on a curved stalk: the plants of the Zorble world.
void Plant(int x, int ground, int h, Ramp bulb) {
  for (int i = 0; i < h; ++i) {
    // The angle grows from 0 towards 140 degrees, so the stalk leans out and swings partly back:
    // with h at 36 it is about 4 pixels off near i = 23 and 2 at the top. Multiplying before
    // dividing keeps the fraction that integer division would lose. With h at 0 the loop does not
    // run, so nothing is divided by zero.
    const int bend = Sin(i * 140 / h) * h / 8 / 1024;
    Put(x + bend, ground - i, Shade(Ramp::kGreen, 7 + i * 4 / h));
    Put(x + bend + 1, ground - i, Shade(Ramp::kGreen, 4));
  }
  // The same bend taken at i = h, so that the bulb sits on the end of the stalk.
  const int top = ground - h, bx = x + Sin(140) * h / 8 / 1024;
  // The glow comes first; laid over the ball it could brighten the ball's own shading.
  Glow(bx, top, 10, 8, bulb, 150);
  DrawBall(bx, top, 4, 4, bulb, 6, 15);
}

}  // namespace

void DrawIntroTitle() {
  FillGradient({0, 319, 0, 199}, Ramp::kDusk, 0, 230);
  Prng prng(11);
  // Stars leaves pixels of shade 3 and above alone, and the gradient climbs to shade 14 at the
  // bottom, so the stars keep to the darker upper sky.
  Stars(prng, {0, 319, 0, 120}, 300);
  Glow(160, 160, 190, 70, Ramp::kFlame, 200);
  Planet world;
  world.cx = 160;
  // The vertical radius is 5/6 of 300, or 250, so the globe's top is at y 150 and only a shallow
  // cap shows. Drawn after the glow, it hides the glow's lower part and leaves the light standing
  // behind the horizon.
  world.cy = 400;
  world.r = 300;
  world.ramp = Ramp::kViolet;
  world.second = Ramp::kPurple;
  world.surface = Surface::kLand;
  world.lightX = -230;
  world.lightY = -90;
  world.seed = 12;
  world.atmosphere = true;
  DrawPlanet(world);

  Lettering big;
  big.scaleX = 5;
  big.scaleY = 5;
  big.fill = Ramp::kGold;
  big.chrome = true;
  big.outline = 2;
  big.outlineColour = Shade(Ramp::kDusk, 0);
  big.shadowDx = 4;
  big.shadowDy = 4;
  big.shadowColour = Shade(Ramp::kDusk, 1);
  DrawLetteringCentred(8, "SPACE", big);
  DrawLetteringCentred(54, "ZORBLE", big);
  Lettering sub;
  sub.scaleX = 3;
  sub.scaleY = 3;
  sub.fill = Ramp::kIce;
  sub.topLevel = 255;
  sub.bottomLevel = 110;
  sub.outline = 2;
  sub.outlineColour = Shade(Ramp::kSpace, 1);
  sub.shadowDx = 3;
  sub.shadowDy = 3;
  sub.shadowColour = Shade(Ramp::kDusk, 1);
  DrawLetteringCentred(104, "SKILL TEST", sub);

  Saucer left;
  left.cx = 40;
  left.cy = 146;
  left.r = 26;
  left.pilot = Ramp::kPink;
  DrawSaucer(left);
  Saucer right;
  right.cx = 282;
  right.cy = 138;
  right.r = 22;
  right.lights = Ramp::kLime;
  DrawSaucer(right);
  Zorble hello;
  hello.cx = 160;
  hello.cy = 172;
  hello.r = 24;
  hello.waving = true;
  hello.lookY = -1;
  DrawZorble(hello);
}

void DrawIntroHome() {
  FillGradient({0, 319, 0, 199}, Ramp::kViolet, 0, 150);
  Prng prng(21);
  Stars(prng, {0, 319, 0, 140}, 320);
  Planet home;
  home.cx = 236;
  home.cy = 54;
  home.r = 38;
  home.ramp = Ramp::kPink;
  home.second = Ramp::kLime;
  home.surface = Surface::kBands;
  home.lightX = -180;
  home.lightY = -60;
  home.seed = 22;
  home.atmosphere = true;
  DrawRing(home, 48, 76, 60, Ramp::kIce);
  DrawPlanet(home);
  // The globe paints over what lies within its outline, so the ring is drawn again after it to
  // bring the near half in front.
  DrawRing(home, 48, 76, 60, Ramp::kIce);
  Planet moon;
  moon.cx = 60;
  moon.cy = 34;
  moon.r = 14;
  moon.ramp = Ramp::kGold;
  moon.surface = Surface::kCraters;
  moon.lightX = 200;
  moon.seed = 23;
  DrawPlanet(moon);

  Hills(128, 16, 70, Ramp::kPurple, 120, 40, 24);
  // The nearer ridge goes over the farther one; plants and then Zorbles follow, each covering what
  // stands behind.
  Hills(150, 10, 50, Ramp::kPink, 150, 60, 25);
  Plant(30, 160, 30, Ramp::kTeal);
  Plant(292, 158, 36, Ramp::kGold);
  Plant(116, 150, 18, Ramp::kCrimson);

  Zorble a;
  a.cx = 80;
  a.cy = 140;
  a.r = 20;
  a.skin = Ramp::kLime;
  a.lookX = 2;
  DrawZorble(a);
  Zorble b;
  b.cx = 160;
  b.cy = 144;
  b.r = 25;
  b.skin = Ramp::kPink;
  b.waving = true;
  DrawZorble(b);
  Zorble c;
  c.cx = 244;
  c.cy = 142;
  c.r = 19;
  c.skin = Ramp::kTeal;
  c.lookX = -2;
  DrawZorble(c);
  StoryLines("Far out among the stars live the", "Space Zorbles, the finest pilots!");
}

void DrawIntroTests() {
  FillGradient({0, 319, 0, 199}, Ramp::kSpace, 10, 60);
  Nebula(160, 90, 200, 90, Ramp::kPurple, 140, 31);
  Prng prng(31);
  // Drawn after the nebula, so that Stars finds the cloud's shades in place and skips its brighter
  // parts.
  Stars(prng, {0, 319, 0, 199}, 300);
  Lettering title;
  title.scaleX = 2;
  title.scaleY = 3;
  title.fill = Ramp::kGold;
  title.outline = 1;
  title.shadowDx = 2;
  title.shadowDy = 2;
  DrawLetteringCentred(8, "SIX SKILL TESTS", title);
  for (int test = 1; test <= 6; ++test) {
    // The operators %, / and * bind equally and run from left to right, which gives three columns
    // and two rows: test 5 falls in column 1 and row 1, hence (158, 126).
    const int cx = 58 + (test - 1) % 3 * 100, cy = 66 + (test - 1) / 3 * 60;
    DrawTestBadge(cx, cy, 28, test);
    Lettering number;
    number.scaleX = 2;
    number.scaleY = 2;
    number.fill = Ramp::kIce;
    number.topLevel = 255;
    number.bottomLevel = 130;
    const char digit[2] = {static_cast<char>('0' + test), 0};
    DrawLettering(cx + 28, cy + 6, digit, number);
  }
  StoryLines("To fly with their fleet, a pilot", "must pass six tests of hand and eye.");
}

void DrawIntroFleet() {
  FillGradient({0, 319, 0, 199}, Ramp::kSpace, 0, 70);
  Nebula(80, 60, 140, 70, Ramp::kTeal, 150, 41);
  Prng prng(41);
  Stars(prng, {0, 319, 0, 199}, 420);
  Planet below;
  below.cx = 110;
  // With a vertical radius of 5/6 of 220, or 183, the globe's top is at y 147.
  below.cy = 330;
  below.r = 220;
  below.ramp = Ramp::kSpace;
  below.second = Ramp::kGreen;
  below.surface = Surface::kLand;
  below.lightX = 220;
  below.lightY = -90;
  below.seed = 42;
  below.atmosphere = true;
  DrawPlanet(below);
  struct Place {
    int x, y, r;
    Ramp pilot;
  };
  // The largest saucer leads at the top, followed by three pairs that get smaller and lower
  // towards the sides, so the fleet forms a wedge receding into the distance.
  for (const Place& p : {Place{152, 34, 30, Ramp::kPink}, Place{92, 64, 22, Ramp::kLime}, Place{212, 64, 22, Ramp::kTeal},
                         Place{44, 92, 17, Ramp::kGold}, Place{260, 92, 17, Ramp::kLime}, Place{14, 116, 12, Ramp::kPink},
                         Place{300, 116, 12, Ramp::kTeal}}) {
    Saucer s;
    s.cx = p.x;
    s.cy = p.y;
    s.r = p.r;
    s.pilot = p.pilot;
    DrawSaucer(s);
  }
  // Top and height put the rocket's lower end near y 162, clear of the story band that begins at y
  // 173.
  Rocket mine;
  mine.cx = 226;
  mine.top = 110;
  mine.height = 52;
  mine.flame = 26;
  DrawRocket(mine);
  StoryLines("Now YOU have the chance to join", "their fleet! Good luck, pilot!");
}

}  // namespace zorbles::art
