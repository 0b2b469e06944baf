#pragma once
// Encodes a journal as the session goes: each record is handed on as soon as it is made, and a
// run of identical records becomes one repeat record whose count is rewritten in place.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/journal/journal_format.h"

namespace kit::journal {

class Writer {
 public:
  using Append = std::function<void(std::string_view bytes)>;
  using Rewrite = std::function<void(std::int64_t offset, std::string_view bytes)>;

  Writer(const Header& header, Append append, Rewrite rewrite);

  // Records come in the order of their places; checks and the end carry the screen's hash.
  void Add(const Record& record);
  // Bytes since the last check: the recorder checks before a block grows long.
  std::size_t BlockBytes() const { return block_.size(); }

 private:
  void Emit(std::string_view bytes);
  void AddEvent(std::string bytes);
  void Remember(std::string bytes);
  int PeriodOf(const std::string& bytes) const;

  Append append_;
  Rewrite rewrite_;
  std::int64_t written_ = 0, blockStart_ = 0;
  std::string block_;  // bytes since the last check, as they stand in the file
  Record last_;        // the previous record, for the deltas
  int lastX_ = 0, lastY_ = 0;
  std::int64_t grain_ = 1, lastClock_ = 0;
  // The last events' encodings, newest first, for repeats; pointer movements repeat only
  // one at a time.
  std::array<std::string, kMaxPeriod> recent_;
  std::int64_t repeatOffset_ = -1;  // where the open repeat record's count lies in the file
  int repeatPeriod_ = 0;
  // Events just written one by one that repeat the ones before them over this period.
  int streakPeriod_ = 0;
  std::size_t streak_ = 0;
  std::uint8_t repeatCount_ = 0;
};

// The whole header as it starts the file.
std::string EncodeHeader(const Header& header);

}  // namespace kit::journal
