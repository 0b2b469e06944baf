/*
 * Copies the hidden page onto the active one, either at once or in one of four wipes.
 * RevealHiddenPage clears the active page, draws the effect and scales the shared speed into a
 * delay to suit the number of steps that effect takes.
 */
#include "common/reveal.h"

#include <array>
#include <cmath>

#include "common/game_state.h"
#include "common/random.h"
#include "platform/kit/kit.h"

namespace zorbles {

void RevealHiddenPage() {
  const GameState& g = G();
  kit::EraseActivePage();
  // The draw is made even when speed is 0, so the random sequence does not depend on the speed.
  int effect = RandomBetween(1, 4);
  if (g.speed == 0) effect = 0;
  const auto delay = static_cast<std::uint16_t>(g.speed);
  switch (effect) {
    case 1: RevealRaggedBands(delay); break;
    case 2: RevealUpward(static_cast<std::uint16_t>(std::lround(g.speed / 5.0))); break;
    case 3: RevealFromCentre(delay); break;
    // Doubling the largest speed, 32767, gives 65534, which still fits the unsigned delay.
    case 4: RevealInterlaced(static_cast<std::uint16_t>(2 * g.speed)); break;
    default: RevealInstant(0); break;
  }
}

void RevealInstant(std::uint16_t delay) {
  kit::RestoreRect(0, G().screenW - 1, 0, G().screenH - 1);
  kit::Stall(delay);
}

// 100 bands of two rows, each growing rightwards by 8 to 80 pixels a pass; the numbers are fixed,
// not taken from the screen size.
void RevealRaggedBands(std::uint16_t delay) {
  std::array<int, 100> edge{};
  for (int pass = 0; pass < 20; ++pass) {
    for (int i = 0; i < 100; ++i) {
      if (edge[i] >= 320) continue;
      int next = edge[i] + 8 * RandomBetween(1, 10);
      if (next > 320) next = 320;
      kit::RestoreRect(edge[i], next - 1, 2 * i, 2 * i + 1);
      edge[i] = next;
    }
    kit::Stall(delay);
  }
  // Twenty passes may not finish a band: at 8 pixels each it has reached only 160 of 320. This
  // copy fills in the rest.
  kit::RestoreRect(0, G().screenW - 1, 0, G().screenH - 1);
}

void RevealUpward(std::uint16_t delay) {
  for (int y = G().screenH - 1; y >= 0; --y) {
    kit::RestoreRect(0, G().screenW - 1, y, y);
    kit::Stall(delay);
  }
}

// Pairs of 8-pixel columns opening outwards from the middle, in 20 steps.
void RevealFromCentre(std::uint16_t delay) {
  // The first step shows columns 152 to 159 and 160 to 167; the twentieth reaches 0 and 319.
  for (int left = 152, right = 167; left >= 0; left -= 8, right += 8) {
    kit::RestoreRect(left, left + 7, 0, G().screenH - 1);
    kit::RestoreRect(right - 7, right, 0, G().screenH - 1);
    kit::Stall(delay);
  }
}

void RevealInterlaced(std::uint16_t delay) {
  // Pass 0 copies rows 0, 4, 8 and so on, pass 1 rows 1, 5, 9; four passes cover every row.
  for (int start = 0; start < 4; ++start) {
    for (int y = start; y <= G().screenH - 1; y += 4) kit::RestoreRect(0, G().screenW - 1, y, y);
    kit::Stall(delay);
  }
}

}  // namespace zorbles
