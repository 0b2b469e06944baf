#pragma once
// Reads a journal: the header and a full check of every record before the first is used, so a
// damaged or hostile file is refused with the place of the damage, and then one record at a time.
// Every count and value is bounded, so reading costs no more than the file's size.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/files/files.h"
#include "platform/journal/journal_format.h"

namespace kit::journal {

// Far more than a session of days needs.
inline constexpr std::uint64_t kMaxCalls = std::uint64_t{1} << 40;
inline constexpr std::uint64_t kMaxEvents = std::uint64_t{1} << 31;
inline constexpr std::int64_t kMaxClockMicros = std::int64_t{1} << 45;

class Reader {
 public:
  explicit Reader(std::string bytes);

  // Empty when the journal can be replayed; else what is wrong and where.
  const std::string& problem() const { return problem_; }
  const Header& header() const { return header_; }
  // The journal holds the end of its session, not only its beginning (a recording killed early).
  bool ended() const { return ended_; }
  std::uint64_t events() const { return events_; }
  // The clock at the journal's last record.
  std::int64_t endMicros() const { return endMicros_; }

  // The next record, or nothing after the last.
  std::optional<Record> Next();
  // Where the record last returned stands: its number (from 1) and the byte it starts at.
  std::uint64_t number() const { return number_; }
  std::size_t offset() const { return recordOffset_; }

 private:
  struct State {
    std::uint64_t call = 0, boundary = 0;
    std::int64_t clock = 0;
    int x = 0, y = 0;
  };
  struct Step {
    Kind kind = Kind::kClock;
    std::uint64_t dCall = 0, dBoundary = 0;
    std::int64_t dClock = 0, dx = 0, dy = 0, value = 0;
    int a = 0, b = 0;
    std::uint32_t crc = 0, frame = 0;
    std::size_t dataAt = 0;  // a file read's bytes, where they lie in the journal
    std::uint64_t dataSize = 0;
  };
  // One physical record at `at`: an event or check (count 0) or a repeat (count > 0).
  struct Physical {
    Step step;
    int period = 0;
    std::uint16_t repeat = 0;
  };
  // The last events, newest first, that a repeat copies.
  struct Recent {
    std::array<Step, kMaxPeriod> steps;
    int size = 0;
    void Push(const Step& step);
  };

  bool ReadHeader();
  bool ReadMarks(std::size_t& at);
  void CheckAll();
  bool Decode(std::size_t& at, Physical& out, std::string& why) const;
  // Moves the state on; `out`, when given, gets the record it reaches.
  bool Apply(State& state, const Step& step, std::uint64_t times, Record* out, std::string& why) const;

  std::string bytes_;
  std::string problem_;
  Header header_;
  std::size_t bodyStart_ = 0;
  bool ended_ = false;
  std::uint64_t events_ = 0;
  std::int64_t endMicros_ = 0;

  // Reading one record at a time.
  std::size_t at_ = 0, recordOffset_ = 0;
  State state_;
  Recent recent_;
  int period_ = 0;
  std::uint16_t repeatsLeft_ = 0;
  std::uint64_t number_ = 0;
};

}  // namespace kit::journal
