/*
 * Creates the shared variables on the first G() call, zeroed, and returns the same object each
 * time.
 */
#include "common/game_state.h"

namespace zorbles {

GameState& G() {
  static GameState state;
  return state;
}

}  // namespace zorbles
