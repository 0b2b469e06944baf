/*
 * Turns events into text lines of time, kind and details, and hands each to the platform's trace
 * sink. The typed functions format their values and pass them to one line writer, which adds the
 * stamp. Without a sink nothing is written.
 */
#include "platform/files/trace.h"

#include <cstdio>

#include "platform/kit/platform.h"

namespace kit {
namespace {

// Whole milliseconds are cut, not rounded: 1,234,567 microseconds become 1234 and print as
// `1.234`.
std::string Stamp() {
  char buf[32];
  const std::int64_t ms = Platform::Get().NowMicros() / 1000;
  std::snprintf(buf, sizeof buf, "%lld.%03lld", static_cast<long long>(ms / 1000), static_cast<long long>(ms % 1000));
  return buf;
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        if (u < 0x20 || u >= 0x7f) {
          // Code-page-437 bytes are written by their code so the trace stays 7-bit.
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", u);
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

// `rest` goes in as it is, so callers must quote free text with JsonString; a raw newline would
// split the line in two.
void TraceLine(std::string_view kind, std::string_view rest) {
  const Platform::TraceSink& out = Platform::Get().trace();
  if (!out) return;
  // One write a line, so a kill or a crash leaves every line before it whole.
  std::string line = Stamp();
  line.append(1, ' ').append(kind).append(1, ' ').append(rest).append(1, '\n');
  out(line);
}

void TraceText(int page, int row, int column, int colour, std::string_view text) {
  // TraceLine tests the sink as well; testing it here saves building the strings when nobody is
  // tracing.
  if (!Platform::Get().trace()) return;
  TraceLine("text", std::to_string(page) + ' ' + std::to_string(row) + ' ' + std::to_string(column) + ' ' +
                        std::to_string(colour) + ' ' + JsonString(text));
}

void TracePicture(std::string_view name, int status) {
  if (!Platform::Get().trace()) return;
  TraceLine("picture", JsonString(name) + ' ' + std::to_string(status));
}

void TraceMusic(std::string_view text) {
  if (!Platform::Get().trace()) return;
  TraceLine("music", JsonString(text));
}

void TraceTone(int frequency, double ticks) {
  if (!Platform::Get().trace()) return;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d %g", frequency, ticks);
  TraceLine("tone", buf);
}

void TraceTrap(std::string_view name) {
  if (!Platform::Get().trace()) return;
  TraceLine("trap", JsonString(name));
}

void TraceFile(std::string_view name, std::int64_t bytes) {
  if (!Platform::Get().trace()) return;
  TraceLine("file", JsonString(name) + ' ' + std::to_string(bytes));
}

}  // namespace kit
