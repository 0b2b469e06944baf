#pragma once
// The program's beginning: from the first statement through the opening screens to the main loop.
#include <cstdint>
#include <optional>
#include <string>

namespace zorbles {

struct StartUpOptions {
  std::string commandLine;           // what is left after the --options are taken out
  std::optional<std::uint32_t> seed;  // otherwise seeded from the clock
};

// Runs the start-up sequence. Leaves only by kit::ProgramExit or a kit::RuntimeError.
void StartUp(const StartUpOptions& options);

// The whole program: StartUp inside the error trap. Returns the exit status.
int RunProgram(const StartUpOptions& options);

}  // namespace zorbles
