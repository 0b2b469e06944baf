#pragma once
// The one block of variables every module of the game shares. It is all zero when the program
// starts; start-up gives each variable its first value.
#include <array>
#include <cstdint>
#include <string>

namespace zorbles {

using int16 = std::int16_t;

struct PlayArea {
  int16 minX = 0, maxX = 0, minY = 0, maxY = 0;
};

struct GameState {
  int16 TRUE = 0;
  int16 FALSE = 0;
  int16 UNDECIDED = 0;
  int16 soundOn = 0;
  int16 mouseReadoutOn = 0;
  int16 startVideoMode = 0;
  int16 videoMode = 0;
  int16 screenH = 0;
  int16 screenW = 0;
  int16 speed = 0;
  int16 mouseStatus = 0;
  int16 mouseButtonCount = 0;
  int16 cursorShown = 0;
  int16 mouseButtons = 0;
  int16 leftPresses = 0;
  int16 rightPresses = 0;
  int16 mouseX = 0;
  int16 mouseY = 0;
  int16 colourCount = 0;
  int16 paletteSize = 0;
  int16 virtualPageCount = 0;
  int16 physicalPageCount = 0;
  PlayArea playArea;
  int16 currentTest = 0;
  int16 graduateScore = 0;
  std::array<int16, 11> testScores{};
  std::array<int16, 11> bestScores{};
  std::string playerName = std::string(15, ' ');
  int16 topBarActive = 0;
  int16 testDone = 0;
  int16 runCount = 0;
  int16 testStarted = 0;
  int16 testKind = 0;
  float runStartTime = 0;
  float runEndTime = 0;
  int16 chancesUsed = 0;
  int16 chancesPerTest = 0;
  int16 statusLabelsDrawn = 0;
  std::array<std::uint8_t, 768> savedPalette{};
};

// The single instance, for the life of the program.
GameState& G();

}  // namespace zorbles
