/*
 * Turns session records into journal bytes, storing places, clock readings and pointer positions
 * as differences from the ones before. Add encodes a record. Events go on to AddEvent, which
 * writes the encoding or folds it into a repeat record, while a check or the end closes the
 * current block with a checksum. Block bytes pass through Emit, which keeps a copy of the open
 * block; a repeat count changed later must be changed both in that copy and in the file. Since
 * each encoding depends on what came before, records must be added in session order.
 */
#include "platform/journal/journal_writer.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace kit::journal {
namespace {

constexpr std::uint8_t kMaxRepeat = std::numeric_limits<std::uint8_t>::max();
constexpr std::size_t kRepeatBytes = 2;

std::string RepeatCount(std::uint8_t count) { return std::string(1, static_cast<char>(count)); }

void PutText(std::string& out, std::string_view text, std::size_t most) {
  text = text.substr(0, most);
  PutVarint(out, text.size());
  out.append(text);
}

}  // namespace

std::string EncodeHeader(const Header& h) {
  std::string out(kMagic);
  out.push_back(static_cast<char>(h.version));
  PutVarint(out, static_cast<std::uint64_t>(h.grainMicros));
  PutVarint(out, static_cast<std::uint64_t>(h.startMicros));
  PutVarint(out, static_cast<std::uint64_t>(h.start.year));
  PutVarint(out, static_cast<std::uint64_t>(h.start.month));
  PutVarint(out, static_cast<std::uint64_t>(h.start.day));
  PutVarint(out, static_cast<std::uint64_t>(h.start.microsSinceMidnight));
  out.push_back(h.seed ? 1 : 0);
  if (h.seed) PutVarint(out, *h.seed);
  PutText(out, h.commandLine, kMaxCommandLine);
  if (h.version >= 2) {
    out.append(h.session.begin(), h.session.end());
    out.push_back(static_cast<char>(h.player));
    PutText(out, h.program, kMaxNameBytes);
    PutFixed32(out, static_cast<std::uint32_t>(h.picturesDigest));
    PutFixed32(out, static_cast<std::uint32_t>(h.picturesDigest >> 32));
    const std::size_t files = std::min(h.recordedFiles.size(), kMaxRecordedFiles);
    out.push_back(static_cast<char>(files));
    for (std::size_t i = 0; i < files; ++i) PutText(out, h.recordedFiles[i], kMaxNameBytes);
  }
  // The checksum covers the whole header before it, magic included, so it has to be appended last.
  PutFixed32(out, Crc32(out));
  return out;
}

Writer::Writer(const Header& header, Append append, Rewrite rewrite)
    : append_(std::move(append)), rewrite_(std::move(rewrite)), grain_(header.grainMicros),
      lastClock_(header.startMicros) {
  // The header bypasses Emit, so it is not part of the first block, and blockStart_ begins just
  // past it.
  const std::string bytes = EncodeHeader(header);
  append_(bytes);
  written_ = blockStart_ = static_cast<std::int64_t>(bytes.size());
}

void Writer::Add(const Record& r) {
  const std::uint64_t calls = r.call - last_.call, boundaries = r.boundary - last_.boundary;
  if (r.kind == Kind::kClock) {
    const std::int64_t grains = (r.value - lastClock_) / grain_;
    // A small clock step packs into one byte: two bits of calls, two of boundaries and three of
    // grains less one. One call, two boundaries and three grains give 32 | 16 | 2 = 50 under the
    // tag; nine grains take the long form.
    if (calls <= 3 && boundaries <= 3 && grains >= 1 && grains <= 8) {
      last_ = r;
      lastClock_ = r.value;
      return AddEvent(std::string(1, static_cast<char>(kShortClockTag | calls << 5 | boundaries << 3 | (grains - 1))));
    }
  }
  std::string bytes(1, static_cast<char>(r.kind));
  PutVarint(bytes, calls);
  PutVarint(bytes, boundaries);
  last_ = r;
  switch (r.kind) {
    case Kind::kClock:
      PutVarint(bytes, static_cast<std::uint64_t>((r.value - lastClock_) / grain_));
      lastClock_ = r.value;
      break;
    case Kind::kMove:
      PutVarint(bytes, Zigzag(r.a - lastX_));
      PutVarint(bytes, Zigzag(r.b - lastY_));
      lastX_ = r.a;
      lastY_ = r.b;
      break;
    case Kind::kPress:
    case Kind::kRelease: PutVarint(bytes, static_cast<std::uint64_t>(r.a)); break;
    case Kind::kKey:
      PutVarint(bytes, static_cast<std::uint64_t>(r.a));
      PutVarint(bytes, static_cast<std::uint64_t>(r.b));
      break;
    case Kind::kClose: break;
    case Kind::kAnswer:
      PutVarint(bytes, static_cast<std::uint64_t>(r.a));
      PutVarint(bytes, Zigzag(r.value));
      break;
    case Kind::kFile:
      PutVarint(bytes, static_cast<std::uint64_t>(r.a));
      PutVarint(bytes, static_cast<std::uint64_t>(r.b) << 1 | (r.value != 0 ? 1 : 0));
      PutText(bytes, r.data, kMaxRecordedFileBytes);
      break;
    case Kind::kCheck:
    case Kind::kEnd:
      PutFixed32(bytes, r.frame);
      // The checksum takes in the block so far and this record up to its frame. The repeat state
      // is then cleared, because raising a count inside a closed block would make that block's
      // checksum wrong.
      PutFixed32(bytes, Crc32(block_ + bytes));
      repeatOffset_ = -1;
      streak_ = 0;
      streakPeriod_ = 0;
      recent_ = {};
      Emit(bytes);
      block_.clear();
      blockStart_ = written_;
      return;
  }
  AddEvent(std::move(bytes));
}

// The shortest period over which this event repeats the last ones, 0 for none.
int Writer::PeriodOf(const std::string& bytes) const {
  // recent_ fills from the front, so a match at p - 1 means that the newer entries looked at below
  // are filled too.
  for (int p = 1; p <= kMaxPeriod; ++p) {
    if (recent_[p - 1] != bytes) continue;
    const bool moves = [&] {
      for (int i = 0; i < p; ++i)
        if (recent_[i][0] == static_cast<char>(Kind::kMove)) return true;
      return false;
    }();
    if (p == 1 || !moves) return p;
  }
  return 0;
}

void Writer::AddEvent(std::string bytes) {
  // Each further copy raises the count by one event, not by one whole period. At 255 the record is
  // full, and the next copy starts afresh below.
  const bool continues = repeatOffset_ >= 0 && repeatCount_ < kMaxRepeat && recent_[repeatPeriod_ - 1] == bytes;
  if (continues) {
    const std::string count = RepeatCount(++repeatCount_);
    block_.replace(static_cast<std::size_t>(repeatOffset_ - blockStart_), 1, count);
    rewrite_(repeatOffset_, count);
    return Remember(std::move(bytes));
  }
  const int period = PeriodOf(bytes);
  // With a one-byte event A sent four times, the first two are written as they are (streak 0, then
  // 1), the third reaches 2 * 1 >= 2 and opens a repeat with count 1, and the fourth raises it to
  // 2. An event of two bytes or more opens one at its first copy.
  const std::size_t streak = period > 0 && period == streakPeriod_ ? streak_ + 1 : period > 0 ? 1 : 0;
  // A repeat record pays once the copies written one by one would cost as much.
  if (streak * bytes.size() >= kRepeatBytes) {
    repeatPeriod_ = period;
    repeatCount_ = 1;
    streak_ = 0;
    streakPeriod_ = 0;
    Emit(std::string(1, static_cast<char>(kRepeatTag + period - 1)) + RepeatCount(repeatCount_));
    // Emit has already moved written_ past the record, so the count, its last byte, lies at
    // written_ - 1.
    repeatOffset_ = written_ - 1;
  } else {
    repeatOffset_ = -1;
    streak_ = streak;
    streakPeriod_ = period;
    Emit(bytes);
  }
  Remember(std::move(bytes));
}

void Writer::Remember(std::string bytes) {
  // Folded events are remembered by their full encoding too, so recent_[period - 1] stays the next
  // one expected: in A B A B it is A, then B.
  std::move_backward(recent_.begin(), recent_.end() - 1, recent_.end());
  recent_[0] = std::move(bytes);
}

void Writer::Emit(std::string_view bytes) {
  append_(bytes);
  block_.append(bytes);
  written_ += static_cast<std::int64_t>(bytes.size());
}

}  // namespace kit::journal
