/*
 * Turns the current test number into a call of its routine, setting testKind first so that it is
 * already valid while the test runs.
 */
#include "game/dispatch_test.h"

#include "common/game_state.h"
#include "common/random.h"
#include "skilltests/frontier.h"
#include "skilltests/puzzle.h"
#include "skilltests/red_pixel.h"
#include "skilltests/rockets.h"
#include "skilltests/vortex.h"

namespace zorbles {

const PictureList& PuzzlePictures() {
  const PictureLists& lists = Lists();
  // Each list gets its draw only if the ones before it failed. With all filled, the chances are
  // 1/2, 1/4 and 1/8, leaving 1/8 for hs.
  if (RandomFraction() < 0.5f && ListCount(lists.winner) > 0) return lists.winner;
  if (RandomFraction() < 0.5f && ListCount(lists.back) > 0) return lists.back;
  if (RandomFraction() < 0.5f && ListCount(lists.extra) > 0) return lists.extra;
  return lists.hs;
}

void DispatchTest() {
  GameState& g = G();
  switch (g.currentTest) {
    case 2: g.testKind = 1; RocketsStep(); break;
    case 3: g.testKind = 1; RocketsStep(); break;
    case 4: g.testKind = 2; RunVortexTest(); break;
    case 5: g.testKind = 2; RunFrontierTest(); break;
    case 6: g.testKind = 2; RunPuzzleTest(PuzzlePictures()); break;
    default:
      g.testKind = 1;
      RedPixelStep();
      break;
  }
}

}  // namespace zorbles
