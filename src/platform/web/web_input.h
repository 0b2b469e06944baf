#pragma once
// Input reaches the program only during the browser's turns inside Pump, Idle and Sleep, as the
// window's input arrives at its pumps. The browser also runs the page's callbacks while the
// program waits for the table's lock; what comes then waits for the next turn, so that a journal
// places every input at a host call where a replay can give it again.
#include "platform/kit/platform.h"

namespace kit::web_input {

// From the page's callbacks: delivered now during a turn, else held for the next one.
void Deliver(const HostInput& input);

// A turn of the browser: what was held is delivered first.
void BeginTurn();
void EndTurn();

}  // namespace kit::web_input
