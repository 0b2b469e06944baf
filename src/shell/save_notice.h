#pragma once
// Why a file the player keeps was not saved, told on the terminal once a run of the program: a
// folder that refuses the table refuses it at every run end, and one line says it.
#include <string>

namespace zorbles {

// "zorbles: WHAT is not saved: WHY" on standard error, unless the same line was told before.
void TellNotSaved(const std::string& what, const std::string& why);

}  // namespace zorbles
