/*
 * Reads a script of `at T action` lines into a list of events sorted by time. Each line is split
 * into words, its time becomes microseconds, and its action adds one or more events. Anything
 * unexpected throws a ScriptError with the line number, so a faulty script yields no events at
 * all. The helpers take words from one shared stream, so they must be called in the order the
 * words stand in the line.
 */
#include "platform/headless/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace kit::headless {
namespace {

// A click holds the button as long as a quick hand does, so code that looks at the held
// buttons sees it too.
constexpr std::int64_t kClickHoldMicros = 100'000;
// In microseconds this is 10,000,000,000,000, far inside what 64 bits hold, even with the hold
// time of a click added.
constexpr int kMaxSeconds = 10'000'000;
constexpr std::size_t kMaxLineChars = 4096;

// A character of 0 marks a key that types nothing and is known by its scan code alone.
struct NamedKey {
  const char* name;
  int character, scan;
};

constexpr NamedKey kNamedKeys[] = {
    {"Esc", 27, 1},   {"Enter", 13, 28}, {"Space", 32, 57}, {"Backspace", 8, 14}, {"Tab", 9, 15},
    {"F1", 0, 59},    {"F2", 0, 60},     {"F3", 0, 61},     {"F4", 0, 62},        {"F5", 0, 63},
    {"F6", 0, 64},    {"F7", 0, 65},     {"F8", 0, 66},     {"F9", 0, 67},        {"F10", 0, 68},
    {"Up", 0, 72},    {"Left", 0, 75},   {"Right", 0, 77},  {"Down", 0, 80},
};

ScriptEvent At(std::int64_t t, ScriptEvent::Kind kind) {
  ScriptEvent e;
  e.atMicros = t;
  e.kind = kind;
  return e;
}

// Being noreturn, it lets functions that return a value end in a call to it.
[[noreturn]] void Fail(int line, const std::string& message) { throw ScriptError{line, message}; }

// A word of the script as a message shows it: quoted, short, printable.
std::string Quoted(const std::string& word) {
  constexpr std::size_t kShown = 40;
  std::string shown = word.substr(0, kShown);
  // Control and non-ASCII bytes become `?`, so a damaged script cannot upset the terminal that
  // shows the message.
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) c = '?';
  return "'" + shown + (word.size() > kShown ? "...'" : "'");
}

// Whole words only, so that "1.5" or "3x" is refused as itself instead of read as far as it goes.
int ReadCoordinate(std::istringstream& words, int line, const char* what, int limit) {
  std::string word;
  if (!(words >> word)) Fail(line, std::string("expected ") + what);
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The limit itself is excluded: with 320, 319 passes and 320 fails. A number too large for int
  // is caught by the error code.
  if (error != std::errc{} || end != word.data() + word.size() || value < 0 || value >= limit)
    Fail(line, std::string(what) + " must be a whole number 0.." + std::to_string(limit - 1) + ", not " + Quoted(word));
  return value;
}

std::int64_t ReadTime(std::istringstream& words, int line) {
  std::string word;
  if (!(words >> word)) Fail(line, "expected a time in seconds after 'at'");
  // Plain decimal digits only: strtod alone would also take hexadecimal and "inf".
  const bool decimal = word.find_first_not_of("0123456789.eE+-") == std::string::npos;
  char* end = nullptr;
  const double seconds = decimal ? std::strtod(word.c_str(), &end) : 0;
  // Comparing the end pointer refuses words read only in part, such as `1-2`, and `1e999` fails as
  // infinite. The order matters: `end` is still null when the characters were refused.
  if (!decimal || end != word.c_str() + word.size() || !std::isfinite(seconds) || seconds < 0 ||
      seconds > kMaxSeconds)
    Fail(line, "the time after 'at' must be 0.." + std::to_string(kMaxSeconds) + " seconds, not " + Quoted(word));
  // Rounding keeps a decimal that a double holds slightly too low from losing a microsecond; 1.5
  // gives 1,500,000.
  return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

int ReadButton(std::istringstream& words, int line) {
  std::string name;
  words >> name;
  if (name == "left") return 0;
  if (name == "right") return 1;
  // A missing word lands here too, as an empty name.
  Fail(line, "expected left or right, got " + Quoted(name));
}

ScriptEvent KeyEvent(std::int64_t at, const std::string& name, int line) {
  ScriptEvent e = At(at, ScriptEvent::Kind::kKey);
  // Names match exactly, capitals included: `Esc` is a key, `esc` is not.
  for (const NamedKey& key : kNamedKeys) {
    if (name == key.name) {
      e.character = key.character;
      e.scan = key.scan;
      return e;
    }
  }
  // One printable character stands for itself. The space is left out because words are split at
  // spaces; it is reached by the name `Space`.
  if (name.size() == 1 && static_cast<unsigned char>(name[0]) > 32 && static_cast<unsigned char>(name[0]) < 127) {
    e.character = static_cast<unsigned char>(name[0]);
    return e;
  }
  Fail(line, "unknown key " + Quoted(name));
}

void ExpectEnd(std::istringstream& words, int line) {
  std::string extra;
  if (words >> extra) Fail(line, "unexpected " + Quoted(extra));
}

void ParseLine(const std::string& text, int line, std::vector<ScriptEvent>& events) {
  std::istringstream words(text);
  std::string at, verb;
  // Blank lines and lines whose first word begins with `#` give no events.
  if (!(words >> at) || at[0] == '#') return;
  if (at != "at") Fail(line, "a line starts with 'at T', not " + Quoted(at));
  const std::int64_t t = ReadTime(words, line);
  if (!(words >> verb)) Fail(line, "expected an action after the time");
  using Kind = ScriptEvent::Kind;
  // "key #" and "type" text may hold the comment character itself; elsewhere it ends the line.
  if (verb != "key" && verb != "type") {
    std::string rest;
    std::getline(words, rest);
    // Without a `#`, find gives npos and substr keeps the whole rest. The stream is made anew so
    // that the readers below see the text from its start.
    words = std::istringstream(rest.substr(0, rest.find('#')));
  }
  if (verb == "move" || verb == "click" || verb == "rclick") {
    const int x = ReadCoordinate(words, line, "x", 320);
    const int y = ReadCoordinate(words, line, "y", 200);
    ExpectEnd(words, line);
    // A click becomes three events: `at 2 click 10 20` moves and presses at 2 s and releases at
    // 2.1 s. The move goes in first, so the press happens at the new place.
    ScriptEvent move = At(t, Kind::kMove);
    move.x = x;
    move.y = y;
    events.push_back(move);
    if (verb == "move") return;
    const int button = verb == "click" ? 0 : 1;
    events.push_back(At(t, Kind::kPress));
    events.back().button = button;
    events.push_back(At(t + kClickHoldMicros, Kind::kRelease));
    events.back().button = button;
  } else if (verb == "press" || verb == "release") {
    const int button = ReadButton(words, line);
    ExpectEnd(words, line);
    events.push_back(At(t, verb == "press" ? Kind::kPress : Kind::kRelease));
    events.back().button = button;
  } else if (verb == "key") {
    std::string name;
    // The name is read before comments are cut, which is what lets `#` itself be a key.
    if (!(words >> name)) Fail(line, "expected a key name");
    std::string rest;
    std::getline(words, rest);
    words = std::istringstream(rest.substr(0, rest.find('#')));
    ExpectEnd(words, line);
    events.push_back(KeyEvent(t, name, line));
  } else if (verb == "type") {
    std::string rest;
    std::getline(words, rest);
    // Only the one space after the verb is dropped; further spaces are typed.
    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
    if (rest.empty()) Fail(line, "expected text to type");
    for (const char c : rest) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 32 || u > 126) Fail(line, "only printable characters can be typed");
      // All characters share one time and keep their order through the stable sort.
      events.push_back(At(t, Kind::kKey));
      events.back().character = u;
    }
  } else if (verb == "snap" || verb == "snap-pointer") {
    std::string file;
    // The name is a single word, so it can hold neither spaces nor a `#`.
    if (!(words >> file)) Fail(line, "expected a file name to snap to");
    ExpectEnd(words, line);
    events.push_back(At(t, Kind::kSnap));
    events.back().file = file;
    events.back().withPointer = verb == "snap-pointer";
  } else if (verb == "quit") {
    ExpectEnd(words, line);
    events.push_back(At(t, Kind::kQuit));
  } else {
    Fail(line, "unknown action " + Quoted(verb));
  }
}

}  // namespace

std::vector<ScriptEvent> ParseScript(std::istream& in) {
  std::vector<ScriptEvent> events;
  std::string text;
  int line = 0;
  while (std::getline(in, text)) {
    ++line;
    if (text.size() > kMaxLineChars) Fail(line, "a line longer than " + std::to_string(kMaxLineChars) + " characters");
    ParseLine(text, line, events);
  }
  // Lines may stand in any order, and the release of a click can fall after events from later
  // lines: a click at 1 s followed by a move at 1.05 s puts the move before the release at 1.1 s.
  // Stability keeps events of equal time as written, so a click's move stays ahead of its press.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.atMicros < b.atMicros; });
  return events;
}

}  // namespace kit::headless
