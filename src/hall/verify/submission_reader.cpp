/*
 * Decides from the bytes and the header alone whether a journal is worth replaying, and collects
 * the session's marks on the way. ReadSubmission runs its checks in order and the first that fails
 * sets the reason. Marks are filled in after the size, damage and format checks, so a refusal for
 * version, pictures or length still carries them, while an earlier one leaves them at their
 * defaults.
 */
#include "hall/verify/submission_reader.h"

#include <algorithm>
#include <cstdio>

#include "platform/journal/journal_reader.h"
#include "platform/journal/picture_digest.h"

namespace zorbles::hall {
namespace {

namespace journal = kit::journal;

std::string SessionText(const journal::Header& header) {
  std::string text;
  // Two lower-case hex digits for each byte, zero-padded: the bytes 0a ff give "0aff".
  for (const std::uint8_t byte : header.session) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    text += pair;
  }
  return text;
}

Player PlayerOf(journal::PlayerKind kind) {
  switch (kind) {
    case journal::PlayerKind::kComputer: return Player::Computer;
    case journal::PlayerKind::kHeadless: return Player::Headless;
    case journal::PlayerKind::kPerson: break;
  }
  return Player::Person;
}

Verdict MarksOf(const journal::Header& header) {
  Verdict marks;
  marks.session = SessionText(header);
  marks.player = PlayerOf(header.player);
  marks.version = header.program;
  // A header without a seed leaves the mark at its default, which keeps it apart from a seed of 0.
  if (header.seed) marks.seed = std::to_string(*header.seed);
  char day[16];
  std::snprintf(day, sizeof day, "%04d-%02d-%02d", header.start.year, header.start.month, header.start.day);
  marks.startDay = day;
  return marks;
}

}  // namespace

SubmissionCheck ReadSubmission(std::string_view bytes, const VerifyLimits& limits, std::uint64_t picturesDigest) {
  SubmissionCheck check;
  // Comes before the bytes are copied into the reader and parsed, so an oversized journal costs
  // neither.
  if (bytes.size() > limits.journalBytes) {
    check.reason = "the journal is larger than the hall takes (" + std::to_string(limits.journalBytes) + " bytes)";
    return check;
  }
  const journal::Reader reader{std::string(bytes)};
  if (!reader.problem().empty()) {
    check.reason = "a damaged journal: " + reader.problem();
    return check;
  }
  const journal::Header& header = reader.header();
  if (header.version < 2 || header.recordedFiles.empty()) {
    check.reason = "recorded by an older version of the game, which the hall cannot verify: update the game";
    return check;
  }
  check.marks = MarksOf(header);
  const std::vector<std::string> versions = VerifiableVersions();
  if (std::find(versions.begin(), versions.end(), header.program) == versions.end()) {
    check.reason = "recorded by version " + header.program + " of the game; the hall verifies version " +
                   versions.front() + ": update the game";
  } else if (header.picturesDigest != picturesDigest) {
    check.reason = "recorded with other pictures (" + journal::DigestText(header.picturesDigest) +
                   ") than the hall's (" + journal::DigestText(picturesDigest) + ")";
  } else if (static_cast<double>(reader.endMicros() - header.startMicros) / 1e6 > limits.virtualSeconds) {
    // Journal times are in microseconds: a start of 2,000,000 and an end of 3,602,000,000 make
    // 3600 s, which a limit of 3600 still lets through.
    check.reason = "the session is longer than the hall replays (" +
                   std::to_string(static_cast<long long>(limits.virtualSeconds)) + " s)";
  }
  return check;
}

}  // namespace zorbles::hall
