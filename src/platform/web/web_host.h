#pragma once
// The host for a web page: the page's canvas and clock, the mouse and keys through the browser,
// the speaker through WebAudio, the player's files kept in the browser's storage. The program's
// loops stay as they are: the browser gets its turn inside Pump, Idle and Sleep.
#include <memory>

#include "platform/kit/host.h"

namespace kit {

// Brings back the files kept from earlier visits before it returns.
std::unique_ptr<Host> MakeWebHost();

}  // namespace kit
