#pragma once
// Where the name board's keys lie, shared by the name entry (which tests clicks against them) and
// the artwork (which draws a key inside each). Bounds are inclusive; the keys are tested in the
// order listed and a later key wins on the few pixels two of them share.
#include <array>

#include "platform/kit/page.h"

namespace zorbles::letter_board {

// What a click on a key yields: the letter or sign itself, a blank, or one of these two.
inline constexpr char kFinish = 27;  // as the Esc key
inline constexpr char kClear = 0;

struct Key {
  char result;
  kit::Rect rect;
};

namespace detail {
// The x ranges shared by the two rows of letters and by the first digits.
inline constexpr int kColumnMin[10] = {20, 51, 81, 111, 141, 166, 191, 221, 246, 271};
inline constexpr int kColumnMax[10] = {50, 80, 110, 140, 165, 190, 220, 245, 270, 300};
inline constexpr int kSideMinY[4] = {25, 48, 75, 101};
inline constexpr int kSideMaxY[4] = {47, 74, 100, 125};
inline constexpr int kSignMin[9] = {20, 51, 81, 111, 141, 166, 191, 226, 255};
inline constexpr int kSignMax[9] = {50, 80, 110, 140, 165, 190, 225, 254, 285};
inline constexpr int kDigitMin[10] = {20, 51, 81, 111, 141, 166, 196, 226, 256, 281};
inline constexpr int kDigitMax[10] = {50, 80, 110, 140, 165, 195, 225, 255, 280, 310};
inline constexpr char kTopRow[] = "ABCDEFGHIJ";
inline constexpr char kLowerRow[] = "KLMNOPQR-.";
inline constexpr char kSigns[] = "'&!*()+\\/";

constexpr std::array<Key, 50> MakeKeys() {
  std::array<Key, 50> keys{};
  int n = 0;
  keys[n++] = {kFinish, {130, 180, 90, 120}};
  keys[n++] = {kClear, {185, 290, 90, 120}};
  keys[n++] = {' ', {32, 112, 93, 117}};
  for (int i = 0; i < 10; ++i) keys[n++] = {kTopRow[i], {kColumnMin[i], kColumnMax[i], 0, 25}};
  for (int i = 0; i < 10; ++i) keys[n++] = {kLowerRow[i], {kColumnMin[i], kColumnMax[i], 122, 148}};
  for (int i = 0; i < 4; ++i) keys[n++] = {static_cast<char>('S' + i), {0, 25, kSideMinY[i], kSideMaxY[i]}};
  for (int i = 0; i < 4; ++i) keys[n++] = {static_cast<char>('W' + i), {290, 319, kSideMinY[i], kSideMaxY[i]}};
  for (int i = 0; i < 9; ++i) keys[n++] = {kSigns[i], {kSignMin[i], kSignMax[i], 150, 170}};
  for (int i = 0; i < 10; ++i) keys[n++] = {static_cast<char>('0' + i), {kDigitMin[i], kDigitMax[i], 175, 199}};
  return keys;
}
}  // namespace detail

inline constexpr std::array<Key, 50> kKeys = detail::MakeKeys();

// The name being typed: a box of colour 12 with the name in colour 15 in the text cell of this pixel.
inline constexpr kit::Rect kNameField{55, 179, 69, 81};
inline constexpr int kNameTextX = 62, kNameTextY = 76;

// The question above the name field, drawn as a label at this pixel.
inline constexpr int kQuestionX = 50, kQuestionY = 50;
inline constexpr char kQuestion[] = "What is your name?";

}  // namespace zorbles::letter_board
