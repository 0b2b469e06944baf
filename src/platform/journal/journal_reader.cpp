/*
 * Turns the bytes of a journal into a stream of events for a replay. Construction reads the
 * header, then walks the body once to check it, dropping a last record that the file ends inside;
 * afterwards Next hands out one event a call, expanding repeats as it goes. Both passes use
 * Decode, which parses one physical record into relative steps, and Apply, which adds those steps
 * to running totals of calls, boundaries, clock and pointer. Both must also keep the recent events
 * by the same rules, since a repeat is resolved against them. Once problem_ is set, Next returns
 * nothing.
 */
#include "platform/journal/journal_reader.h"

#include <algorithm>
#include <utility>

namespace kit::journal {
namespace {

// A replay answers the calls between two records with nothing new, so a larger count only makes it
// spin; no host makes more calls in one grain of the clock (see docs/JOURNAL.md).
constexpr std::uint64_t kMaxCallStep = std::uint64_t{1} << 20;
constexpr std::uint64_t kMaxBoundaryStep = std::uint64_t{1} << 40;
constexpr std::int64_t kMaxClockStep = std::int64_t{1} << 40;
constexpr std::int64_t kMicrosPerDay = 86'400'000'000;

// Seven bits a byte, lowest first: 0xAC 0x02 gives 44 + (2 << 7) = 300. When the bytes run out,
// `at` is left at the end, which is how CheckAll tells a cut-short file from a damaged one.
bool ReadVarint(const std::string& bytes, std::size_t& at, std::uint64_t& value) {
  value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    if (at >= bytes.size()) return false;
    const auto byte = static_cast<unsigned char>(bytes[at++]);
    // The tenth byte has room for one bit only; a larger value would not fit 64 bits.
    if (shift == 63 && byte > 1) return false;
    value |= std::uint64_t{byte & 0x7Fu} << shift;
    if (!(byte & 0x80)) return true;
  }
  return false;
}

bool ReadBounded(const std::string& bytes, std::size_t& at, std::uint64_t max, std::uint64_t& value) {
  return ReadVarint(bytes, at, value) && value <= max;
}

// Like ReadVarint, leaves `at` at the end when the bytes run out.
bool ReadFixed(const std::string& bytes, std::size_t& at, int size, std::uint32_t& value) {
  // `at` must not lie past the end, or this unsigned difference would wrap.
  if (bytes.size() - at < static_cast<std::size_t>(size)) {
    at = bytes.size();
    return false;
  }
  value = 0;
  for (int i = 0; i < size; ++i) value |= std::uint32_t{static_cast<unsigned char>(bytes[at++])} << (8 * i);
  return true;
}

// Like ReadFixed, leaves `at` at the end when the bytes run out.
bool ReadText(const std::string& bytes, std::size_t& at, std::size_t most, std::string& text) {
  std::uint64_t length = 0;
  if (!ReadBounded(bytes, at, most, length)) return false;
  if (bytes.size() - at < length) {
    at = bytes.size();
    return false;
  }
  // Within the bytes, so within a size on any machine (a page's is 32 bits).
  text = bytes.substr(at, static_cast<std::size_t>(length));
  at += static_cast<std::size_t>(length);
  return true;
}

}  // namespace

Reader::Reader(std::string bytes) : bytes_(std::move(bytes)) {
  if (!ReadHeader()) return;
  // Needs the header first, since Decode depends on its version, grain and recorded files. It
  // works on a State of its own, so the replay below still begins at the start of the body.
  CheckAll();
  at_ = bodyStart_;
  state_.clock = header_.startMicros;
}

bool Reader::ReadHeader() {
  std::size_t at = kMagic.size();
  if (bytes_.compare(0, kMagic.size(), kMagic) != 0) {
    problem_ = "not a journal (it does not start with " + std::string(kMagic) + ")";
    return false;
  }
  // A file that ends right after the magic yields 0 and is refused as an unknown version.
  const int version = at < bytes_.size() ? static_cast<unsigned char>(bytes_[at]) : 0;
  if (version < 1 || version > kVersion) {
    problem_ = "a journal of another version of the format";
    return false;
  }
  header_.version = version;
  ++at;
  std::uint64_t grain = 0, startMicros = 0, year = 0, month = 0, day = 0, micros = 0, seed = 0;
  // The last condition guards the seed flag, which is read next without a check of its own.
  const bool ok = ReadBounded(bytes_, at, 1'000'000, grain) && grain > 0 &&
                  ReadBounded(bytes_, at, kMaxClockMicros, startMicros) && ReadBounded(bytes_, at, 9999, year) &&
                  year > 0 && ReadBounded(bytes_, at, 12, month) && month > 0 && ReadBounded(bytes_, at, 31, day) &&
                  day > 0 && ReadBounded(bytes_, at, kMicrosPerDay - 1, micros) && at < bytes_.size();
  if (!ok) {
    problem_ = "damaged header";
    return false;
  }
  const auto hasSeed = static_cast<unsigned char>(bytes_[at++]);
  if (hasSeed > 1 || (hasSeed && !ReadBounded(bytes_, at, 0xFFFFFFFFu, seed)) ||
      !ReadText(bytes_, at, kMaxCommandLine, header_.commandLine) || (version >= 2 && !ReadMarks(at))) {
    problem_ = "damaged header";
    return false;
  }
  header_.grainMicros = static_cast<std::int64_t>(grain);
  header_.startMicros = static_cast<std::int64_t>(startMicros);
  header_.start = {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                   static_cast<std::int64_t>(micros)};
  if (hasSeed) header_.seed = static_cast<std::uint32_t>(seed);
  // Taken before ReadFixed moves `at`: the checksum covers everything from the magic up to its own
  // first byte.
  const std::size_t crcAt = at;
  std::uint32_t crc = 0;
  if (!ReadFixed(bytes_, at, 4, crc) || crc != Crc32(std::string_view(bytes_).substr(0, crcAt))) {
    problem_ = "damaged header (its checksum does not match)";
    return false;
  }
  bodyStart_ = at;
  return true;
}

// The session's marks and the files whose reads it holds.
bool Reader::ReadMarks(std::size_t& at) {
  // The extra byte is the player kind, so both reads below stay inside the bytes.
  if (bytes_.size() - at < kSessionBytes + 1) return false;
  for (auto& byte : header_.session) byte = static_cast<std::uint8_t>(bytes_[at++]);
  const auto player = static_cast<unsigned char>(bytes_[at++]);
  if (player > static_cast<unsigned char>(PlayerKind::kHeadless)) return false;
  header_.player = static_cast<PlayerKind>(player);
  std::uint32_t low = 0, high = 0;
  if (!ReadText(bytes_, at, kMaxNameBytes, header_.program) || !ReadFixed(bytes_, at, 4, low) ||
      !ReadFixed(bytes_, at, 4, high) || at >= bytes_.size())
    return false;
  header_.picturesDigest = std::uint64_t{high} << 32 | low;
  const auto files = static_cast<unsigned char>(bytes_[at++]);
  if (files > kMaxRecordedFiles) return false;
  header_.recordedFiles.resize(files);
  for (std::string& name : header_.recordedFiles)
    if (!ReadText(bytes_, at, kMaxNameBytes, name) || name.empty()) return false;
  return true;
}

// The newest event sits in steps[0], so the one p places back is steps[p - 1]. The oldest falls
// off the end, and size stops at kMaxPeriod.
void Reader::Recent::Push(const Step& step) {
  std::move_backward(steps.begin(), steps.end() - 1, steps.end());
  steps[0] = step;
  size = std::min(size + 1, kMaxPeriod);
}

// Reads every record once, expanding no repeat, so that the replay never meets a damaged one.
void Reader::CheckAll() {
  State state;
  // endMicros_ follows the clock after each accepted record, so a cut-short journal ends at its
  // last whole one.
  state.clock = endMicros_ = header_.startMicros;
  Recent recent;
  std::size_t blockStart = bodyStart_;
  for (std::size_t at = bodyStart_; at < bytes_.size();) {
    const std::size_t start = at;
    Physical record;
    std::string why;
    const auto fail = [&](const std::string& what) {
      problem_ = "damaged at byte " + std::to_string(start) + ": " + what;
    };
    if (!Decode(at, record, why)) {
      // Bytes left over mean the record itself is bad. With none left it counts as cut short, and
      // trimming it lets Next stop at a clean end.
      if (at < bytes_.size()) return fail(why);
      bytes_.resize(start);  // the file ends inside a record: the recording was cut short there
      return;
    }
    if (record.repeat > 0) {
      const int p = record.period;
      // recent is emptied at every check, so a repeat cannot reach back across one.
      if (p > recent.size) return fail("a repeat of more events than came before it");
      // The copies follow the pattern of the last p events, oldest first, round and round.
      std::array<Step, kMaxPeriod> pattern{};
      for (int i = 0; i < p; ++i) {
        // After events A, B, C with p = 3, recent holds C, B, A and the pattern becomes A, B, C.
        pattern[i] = recent.steps[p - 1 - i];
        // Apply takes all copies of a step in one go and looks only at the final position. One
        // movement repeated runs in a straight line, so its end vouches for the points between;
        // several mixed movements could leave the screen and return unnoticed.
        if (p > 1 && pattern[i].kind == Kind::kMove) return fail("pointer movements repeated in a pattern");
      }
      for (int i = 0; i < p; ++i) {
        // Ten copies of a pattern of three give its steps 4, 3 and 3 turns. The order does not
        // matter, as calls, boundaries and clock only grow.
        const std::uint64_t times = record.repeat / p + (i < record.repeat % p ? 1 : 0);
        if (times > 0 && !Apply(state, pattern[i], times, nullptr, why)) return fail(why);
      }
      // Only the last four copies can still be referred to. For ten copies of three, i runs from 6
      // to 9 and pushes pattern entries 0, 1, 2, 0, as pushing all ten would have left them.
      for (int i = std::max(0, record.repeat - kMaxPeriod); i < record.repeat; ++i) recent.Push(pattern[i % p]);
      events_ += record.repeat;
    } else {
      if (!Apply(state, record.step, 1, nullptr, why)) return fail(why);
      ++events_;
      const Kind kind = record.step.kind;
      if (kind == Kind::kCheck || kind == Kind::kEnd) {
        // The checksum is the record's last four bytes and is left out of the sum; the tag, place
        // and frame hash before it are included.
        if (record.step.crc != Crc32(std::string_view(bytes_).substr(blockStart, at - 4 - blockStart)))
          return fail("the records before it do not match their checksum");
        blockStart = at;
        recent = {};
      } else {
        recent.Push(record.step);
      }
      if (kind == Kind::kEnd) {
        if (at != bytes_.size()) return fail("bytes after the end of the session");
        ended_ = true;
      }
    }
    if (events_ > kMaxEvents) return fail("more records than any session makes");
    endMicros_ = state.clock;
  }
}

// Expects `at` inside the bytes and moves it past what it reads. Tags 0x10 to 0x13 are repeats,
// those with the top bit set are short clock readings, and the low numbers are full records. Only
// a repeat sets out.repeat, so callers pass a fresh Physical each time.
bool Reader::Decode(std::size_t& at, Physical& out, std::string& why) const {
  const auto tag = static_cast<unsigned char>(bytes_[at++]);
  if (tag >= kRepeatTag && tag < kRepeatTag + kMaxPeriod) {
    if (at >= bytes_.size()) return why = "a damaged repeat", false;
    const auto count = static_cast<unsigned char>(bytes_[at++]);
    if (count == 0) return why = "a damaged repeat", false;
    out.period = tag - kRepeatTag + 1;
    out.repeat = count;
    return true;
  }
  if (tag & kShortClockTag) {
    out.step = {};
    // Tag 0xAA is 1 01 01 010: one call, one boundary and 2 + 1 = 3 grains.
    out.step.dCall = tag >> 5 & 3;
    out.step.dBoundary = tag >> 3 & 3;
    out.step.dClock = ((tag & 7) + 1) * header_.grainMicros;
    return true;
  }
  // File reads came with version 2; in a version 1 journal their tag counts as unknown.
  const Kind last = header_.version >= 2 ? Kind::kFile : Kind::kEnd;
  if (tag < static_cast<int>(Kind::kClock) || tag > static_cast<int>(last))
    return why = "an unknown record " + std::to_string(tag), false;
  Step& s = out.step;
  s.kind = static_cast<Kind>(tag);
  std::uint64_t u = 0, v = 0;
  if (!ReadBounded(bytes_, at, kMaxCallStep, s.dCall) || !ReadBounded(bytes_, at, kMaxBoundaryStep, s.dBoundary))
    return why = "a damaged place", false;
  bool ok = true;
  switch (s.kind) {
    case Kind::kClock:
      // Dividing the limit by the grain keeps the product below within kMaxClockStep.
      ok = ReadBounded(bytes_, at, static_cast<std::uint64_t>(kMaxClockStep / header_.grainMicros), u);
      if (ok) s.dClock = static_cast<std::int64_t>(u) * header_.grainMicros;
      break;
    case Kind::kMove:
      // The limits are zigzag values: 638 stands for +319 and 637 for -319, the widest step across
      // the screen; 398 does the same for 199 rows.
      ok = ReadBounded(bytes_, at, 2 * 319, u) && ReadBounded(bytes_, at, 2 * 199, v);
      s.dx = Unzigzag(u);
      s.dy = Unzigzag(v);
      break;
    case Kind::kPress:
    case Kind::kRelease:
      ok = ReadBounded(bytes_, at, 2, u);
      s.a = static_cast<int>(u);
      break;
    case Kind::kKey:
      ok = ReadBounded(bytes_, at, 255, u) && ReadBounded(bytes_, at, 255, v);
      s.a = static_cast<int>(u);
      s.b = static_cast<int>(v);
      break;
    case Kind::kClose: break;
    case Kind::kAnswer:
      ok = ReadBounded(bytes_, at, kQuestions - 1, u) && ReadBounded(bytes_, at, std::uint64_t{1} << 48, v);
      s.a = static_cast<int>(u);
      s.value = Unzigzag(v);
      break;
    case Kind::kCheck:
    case Kind::kEnd: ok = ReadFixed(bytes_, at, 4, s.frame) && ReadFixed(bytes_, at, 4, s.crc); break;
    case Kind::kFile:
      // The emptiness test must come first, as size() - 1 would wrap for an empty list. The second
      // number packs the status above a low bit that marks a read cut short.
      ok = !header_.recordedFiles.empty() && ReadBounded(bytes_, at, header_.recordedFiles.size() - 1, u) &&
           ReadBounded(bytes_, at, static_cast<std::uint64_t>(ReadStatus::kFailed) << 1 | 1, v) &&
           ReadBounded(bytes_, at, kMaxRecordedFileBytes, s.dataSize);
      if (ok && bytes_.size() - at < s.dataSize) {
        // Moving to the end marks this as a file cut short inside the data, as the Read helpers
        // do.
        at = bytes_.size();
        ok = false;
      }
      s.dataAt = at;
      at += ok ? s.dataSize : 0;
      s.a = static_cast<int>(u);
      s.b = static_cast<int>(v >> 1);
      s.value = static_cast<std::int64_t>(v & 1);
      break;
  }
  if (!ok) why = "a damaged record";
  return ok;
}

// Advances the totals by `times` copies of a step at once. CheckAll passes no `out` and up to 255
// copies; Next passes one copy and gets a record with absolute values. Decoded steps are at most 1
// << 40, so the products stay below 1 << 48 and the limits are tested before anything can
// overflow.
bool Reader::Apply(State& state, const Step& step, std::uint64_t times, Record* out, std::string& why) const {
  const auto t = static_cast<std::int64_t>(times);
  state.call += step.dCall * times;
  state.boundary += step.dBoundary * times;
  state.clock += step.dClock * t;
  if (state.call > kMaxCalls || state.boundary > kMaxCalls << 8 || state.clock > kMaxClockMicros)
    return why = "a session longer than any", false;
  if (step.kind == Kind::kMove) {
    // Computed in 64 bits and stored only when on the screen, so state.x and state.y keep to
    // 0..319 and 0..199.
    const std::int64_t x = state.x + step.dx * t, y = state.y + step.dy * t;
    if (x < 0 || x > 319 || y < 0 || y > 199) return why = "the pointer off the screen", false;
    state.x = static_cast<int>(x);
    state.y = static_cast<int>(y);
  }
  if (!out) return true;
  *out = Record{step.kind, state.call, state.boundary, step.value, step.a, step.b, step.frame, {}};
  switch (step.kind) {
    case Kind::kClock: out->value = state.clock; break;
    case Kind::kMove:
      out->a = state.x;
      out->b = state.y;
      break;
    case Kind::kFile:
      out->data = std::string_view(bytes_).substr(step.dataAt, static_cast<std::size_t>(step.dataSize));
      break;
    default: break;
  }
  return true;
}

// A repeat is decoded once and then served over several calls from recent_, without touching at_
// until repeatsLeft_ is used up.
std::optional<Record> Reader::Next() {
  if (!problem_.empty()) return std::nullopt;
  std::string why;
  Record record;
  Step step;
  if (repeatsLeft_ > 0) {
    --repeatsLeft_;
    // Pushing each copy below shifts the list, so the same index finds the next one: with B, A and
    // period 2 it takes A, then B, then A again.
    step = recent_.steps[period_ - 1];
  } else {
    if (at_ >= bytes_.size()) return std::nullopt;
    recordOffset_ = at_;
    Physical physical;
    if (!Decode(at_, physical, why)) return std::nullopt;
    if (physical.repeat > 0) {
      period_ = physical.period;
      // This call already returns the first copy.
      repeatsLeft_ = static_cast<std::uint16_t>(physical.repeat - 1);
      step = recent_.steps[period_ - 1];
    } else {
      step = physical.step;
    }
  }
  // Must match the reset in CheckAll, or repeats would expand to other events than those checked.
  if (step.kind == Kind::kCheck || step.kind == Kind::kEnd)
    recent_ = {};
  else
    recent_.Push(step);
  if (!Apply(state_, step, 1, &record, why)) return std::nullopt;
  ++number_;
  return record;
}

}  // namespace kit::journal
