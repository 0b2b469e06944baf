#pragma once
// The text trace of observable events, written when a host was given a trace file.
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

std::string JsonString(std::string_view text);

void TraceText(int page, int row, int column, int colour, std::string_view text);
void TracePicture(std::string_view name, int status);
void TraceMusic(std::string_view text);
void TraceTone(int frequency, double ticks);
void TraceTrap(std::string_view name);
void TraceFile(std::string_view name, std::int64_t bytes);
// Any other kind of line: "T kind rest".
void TraceLine(std::string_view kind, std::string_view rest);

}  // namespace kit
