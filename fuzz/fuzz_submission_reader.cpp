// Arbitrary submissions: the hall's first look never crashes or hangs, and what it lets through to
// a replay is a whole journal of a version it verifies, recorded with its pictures, with the
// session's marks read. The first byte chooses whether the rest is a whole file or the records
// after a header the hall would take, so that the records are reached too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "hall/verify/submission_reader.h"
#include "platform/journal/journal_writer.h"

namespace {

constexpr std::uint64_t kDigest = 0x5EED5EED5EED5EEDull;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] & 1) {
    kit::journal::Header header;
    header.seed = data[0];
    header.program = zorbles::hall::VerifiableVersions().front();
    header.picturesDigest = kDigest;
    header.recordedFiles = {"ZORBLES.hi", "ZORBLES.pl"};
    bytes = kit::journal::EncodeHeader(header) + bytes;
  }
  zorbles::hall::VerifyLimits limits;
  limits.virtualSeconds = data[0] & 2 ? 60.0 : 6 * 3600.0;
  const zorbles::hall::SubmissionCheck check = zorbles::hall::ReadSubmission(bytes, limits, kDigest);
  if (!check.reason.empty()) return 0;
  const zorbles::hall::Verdict& marks = check.marks;
  if (marks.session.size() != 32 || marks.startDay.size() != 10) std::abort();
  if (marks.version != zorbles::hall::VerifiableVersions().front()) std::abort();
  return 0;
}
