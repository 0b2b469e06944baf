/*
 * Owns the one KitState, built with its defaults on first use.
 */
#include "platform/kit/kit_state.h"

namespace kit {

KitState& Kit() {
  static KitState state;
  return state;
}

}  // namespace kit
