#pragma once
// The journal of a session: what the platform took from its host, each at its place in the
// program's flow, so that a replay repeats the session exactly. The layout is in docs/JOURNAL.md.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/host.h"

namespace kit::journal {

inline constexpr std::string_view kMagic = "ZORBLJ";
// Version 1 journals lack the session's marks and the files it read; they still replay.
inline constexpr int kVersion = 2;
inline constexpr std::size_t kMaxCommandLine = 4096;
inline constexpr std::size_t kMaxNameBytes = 64;
inline constexpr std::size_t kMaxRecordedFiles = 8;
inline constexpr std::size_t kMaxRecordedFileBytes = std::size_t{1} << 20;
inline constexpr std::size_t kSessionBytes = 16;

// Who made the inputs: a person at the window, the computer player, or a headless host's script.
enum class PlayerKind : std::uint8_t { kPerson, kComputer, kHeadless };

struct Header {
  int version = kVersion;
  std::int64_t grainMicros = 1;  // the clock as recorded moves in whole grains
  std::int64_t startMicros = 0;  // the clock when the session began
  CalendarStart start;
  std::optional<std::uint32_t> seed;
  std::string commandLine;  // the game's own switches
  // From version 2.
  std::array<std::uint8_t, kSessionBytes> session{};  // the same in every journal of the session
  PlayerKind player = PlayerKind::kPerson;
  std::string program;                  // the program's version
  std::uint64_t picturesDigest = 0;     // PicturesDigest of the folder the session played in
  std::vector<std::string> recordedFiles;  // files whose reads the journal answers (kFile)
};

// Host calls with an answer of their own, recorded when it differs from the last one.
enum class Question { kDisplayAvailable, kOpenDisplay, kMouseButtons, kPageMemory };
inline constexpr int kQuestions = 4;

enum class Kind : std::uint8_t {
  kClock = 1,    // value: the clock, read at the end of a Pump, Idle or Sleep
  kMove,         // a, b: x and y
  kPress,        // a: the button
  kRelease,      // a: the button
  kKey,          // a, b: character and scan code
  kClose,        // the window's close button, a script's quit
  kAnswer,       // a: the Question; value: its answer
  kCheck,        // frame: the hash of what was on the screen, before the call's input
  kEnd,          // frame: as kCheck, once the program has ended
  kFile,         // a: the recorded file's number; b: the ReadStatus; value: 1 when cut short; data
};
// The physical record that is not an event: a repeat of the last `period` events (1..4), that
// is, each of the next `count` events (1..255) is a copy of the one `period` places before it.
// Its tag is kRepeatTag + period - 1, its count one byte.
inline constexpr std::uint8_t kRepeatTag = 0x10;
inline constexpr int kMaxPeriod = 4;
// The common clock reading in one byte: 1ccbbggg, c calls and b boundaries since the previous
// record (0..3 each), g + 1 grains later (1..8).
inline constexpr std::uint8_t kShortClockTag = 0x80;

struct Record {
  Kind kind = Kind::kClock;
  std::uint64_t call = 0;      // host calls made so far, this one included
  std::uint64_t boundary = 0;  // statement boundaries passed so far
  std::int64_t value = 0;
  int a = 0, b = 0;
  std::uint32_t frame = 0;
  // What a file read returned: the bytes lie in the journal a reader holds, or with the caller
  // of a writer, so that records stay cheap to copy.
  std::string_view data;
};

// Encoding helpers shared by the writer and the reader.
inline std::uint64_t Zigzag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
inline std::int64_t Unzigzag(std::uint64_t u) { return static_cast<std::int64_t>(u >> 1) ^ -static_cast<std::int64_t>(u & 1); }
void PutVarint(std::string& out, std::uint64_t value);
void PutFixed32(std::string& out, std::uint32_t value);
std::uint32_t Crc32(std::string_view bytes);

}  // namespace kit::journal
