// zorbles in a web page: the page's address gives the game's switches, --seed and --trace; the
// web host stands in for the window, recorded for the hall when a hall served the page. The trace
// goes to the browser's console, whatever file it names.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/run_line.h"
#include "app/web/page_hall_session.h"
#include "platform/kit/platform.h"
#include "platform/kit/text_screen.h"
#include "platform/web/web_host.h"
#include "platform/web/web_page.h"
#include "game/startup.h"

int main(int argc, char** argv) {
  using namespace zorbles::app;
  Options options;
  try {
    options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const OptionError& error) {
    const std::string usage = UsageText();
    kit::ShowOptionError("zorbles: " + error.message, usage.substr(0, usage.find('\n')));
    return 2;
  }
  PageHallSession hall;  // outlives the host, whose journal it sends
  const std::unique_ptr<kit::Host> host = hall.Record(kit::MakeWebHost(), options);
  // Standard error, a line at a time, is the page's printErr. No stream: the page would carry the
  // library's locales for it.
  kit::Platform::TraceSink trace;
  if (!options.trace.empty())
    trace = [](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stderr); };
  kit::Platform::Get().Attach(host.get(), std::move(trace));
  TraceRunLine(options.seed, *host);
  const int status = zorbles::RunProgram({options.commandLine, options.seed});
  kit::TextRestoreTerminal();
  kit::Platform::Get().Attach(nullptr, nullptr);
  kit::ShowGameOver();
  return status;
}
