#pragma once
// Test 1: shapes in bright colours flood the play area; a click on a red pixel scores, and every
// red shape costs a chance.

namespace zorbles {

// One step of the test, called once a frame after the shell's mouse poll until it sets testDone.
void RedPixelStep();

// The bounds A, B a shape's sides are drawn from (A is the larger; sides run from A upward).
struct ShapeSizes {
  int a, b;
};
ShapeSizes RedPixelSizes(bool red, int score, int chancesUsed);
// The pointer shape a score calls for, or 0 when the score leaves the shape as it is.
int PointerShapeForScore(int score);

}  // namespace zorbles
