// zorbles: Space Zorble Skill Test.
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/host_setup.h"
#include "app/options.h"
#include "platform/platform.h"
#include "platform/text_screen.h"
#include "shell/startup.h"

int main(int argc, char** argv) {
  using namespace zorbles::app;
  Options options;
  std::unique_ptr<kit::Host> host;
  std::ofstream trace;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::fputs(UsageText().c_str(), stdout);
      return 0;
    }
    if (options.version) {
      std::printf("zorbles %s\n", ZORBLES_VERSION);
      return 0;
    }
    host = MakeHost(options);
    if (!options.trace.empty()) {
      trace.open(options.trace);
      if (!trace) throw OptionError{"cannot write trace " + options.trace};
    }
  } catch (const OptionError& error) {
    std::fprintf(stderr, "zorbles: %s\n", error.message.c_str());
    return 2;
  }
  kit::Platform::Get().Attach(host.get(), trace.is_open() ? &trace : nullptr);
  const int status = zorbles::RunProgram({options.commandLine, options.seed});
  kit::TextRestoreTerminal();
  kit::Platform::Get().Attach(nullptr, nullptr);
  return status;
}
