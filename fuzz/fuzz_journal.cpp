// Arbitrary journals: the reader never crashes or hangs, refuses with a message, and a journal it
// accepts reads to its end in records a replay can use. The first byte chooses whether the rest
// is a whole file or the records after a sound header, so that the records are reached too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/journal/journal_reader.h"
#include "platform/journal/journal_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    kit::journal::Header header;
    header.grainMicros = data[0] & 2 ? 1000 : 1;
    header.seed = 7;
    header.recordedFiles = {"ZORBLES.hi", "ZORBLES.pl"};
    bytes = kit::journal::EncodeHeader(header) + bytes;
  }
  kit::journal::Reader reader(bytes);
  if (!reader.problem().empty()) return 0;
  constexpr std::uint64_t kRead = 200'000;
  std::uint64_t read = 0, call = 0, boundary = 0;
  std::int64_t clock = reader.header().startMicros;
  while (read < kRead) {
    const auto r = reader.Next();
    if (!r) break;
    ++read;
    if (r->call < call || r->boundary < boundary) std::abort();
    call = r->call;
    boundary = r->boundary;
    using kit::journal::Kind;
    if (r->kind == Kind::kClock) {
      if (r->value < clock) std::abort();
      clock = r->value;
    }
    if (r->kind == Kind::kMove && (r->a < 0 || r->a > 319 || r->b < 0 || r->b > 199)) std::abort();
    if ((r->kind == Kind::kPress || r->kind == Kind::kRelease) && (r->a < 0 || r->a > 2)) std::abort();
    if (r->kind == Kind::kAnswer && (r->a < 0 || r->a >= kit::journal::kQuestions)) std::abort();
  }
  if (read < kRead && read != reader.events()) std::abort();
  return 0;
}
