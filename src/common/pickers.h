#pragma once
// The quit box and the two-choice picker behind it.
#include <cstdint>

namespace zorbles {

struct ChoiceRect {
  int minX, maxX, minY, maxY;
};

// TRUE quit, FALSE stay, UNDECIDED no answer in 60 seconds. Page 0 is left as it was.
std::int16_t AskQuit();
// answer becomes TRUE (choice 1), FALSE (choice 2) or stays UNDECIDED when the time runs out.
void AskYesNo(double seconds, ChoiceRect choice1, ChoiceRect choice2, float& answer);
void YesNoHit(int x, int y, ChoiceRect choice1, ChoiceRect choice2, float& answer);

}  // namespace zorbles
