#pragma once
// The instruction panel of the test about to start, and the two clicks that start it.
#include <string>
#include <vector>

namespace zorbles {

void ShowInstructions();
// The lines between the title and the closing lines for this test; none for a number outside 1..6.
std::vector<std::string> InstructionLines(int test, int chancesPerTest);

}  // namespace zorbles
