/*
 * Checks what ReadSubmission decides from a journal's bytes alone: the marks it reads from a good
 * one and the reason it gives for turning one down. Good() builds a sound journal from
 * GoodHeader() and Minute(), with an optional change to the header, and EncodeJournal turns it
 * into bytes. The tests then cut, alter or limit that journal in one respect at a time. An empty
 * reason means the journal passed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "hall/verify/submission_reader.h"
#include "support/journal_edit.h"

namespace {

using kit::journal::Header;
using kit::journal::Kind;
using kit::journal::Record;
using zorbles::hall::ReadSubmission;
using zorbles::hall::VerifiableVersions;

// The same value goes into the header and into the calls as the hall's digest, so the pictures
// agree unless a case changes one side.
constexpr std::uint64_t kDigest = 0xFEEDFACE12345678ull;

Header GoodHeader() {
  Header h;
  h.startMicros = 1000;
  h.start = {2026, 12, 21, 36'000'000'000};
  h.seed = 4242;
  // Sixteen bytes become 32 hexadecimal digits in the same order; the small values show that each
  // keeps its leading zero, as 1 becomes "01".
  h.session = {0xAB, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0xCD};
  h.player = kit::journal::PlayerKind::kComputer;
  // Taken from the hall's own list, so the good journal stays good when the game's version
  // changes.
  h.program = VerifiableVersions().front();
  h.picturesDigest = kDigest;
  h.recordedFiles = {"ZORBLES.hi", "ZORBLES.pl"};
  return h;
}

// A minute of session: clock readings, a read of the table, and the end.
std::vector<Record> Minute() {
  // The clock starts at 1000 microseconds and its last reading is 60 seconds later, which is why a
  // limit of 59 seconds refuses this journal.
  std::vector<Record> records;
  for (int i = 1; i <= 60; ++i) records.push_back({Kind::kClock, std::uint64_t(i), std::uint64_t(i), 1000 + i * 1'000'000, 0, 0, 0, {}});
  records.push_back({Kind::kFile, 60, 60, 0, 0, 0, 0, "ROBOT"});
  records.push_back({Kind::kEnd, 61, 61, 0, 0, 0, 0x1234, {}});
  return records;
}

std::string Good(const std::function<void(Header&)>& change = {}) {
  Header h = GoodHeader();
  // The change comes before the records are chosen, because a header without recorded files must
  // not be followed by a file record.
  if (change) change(h);
  std::vector<Record> records = Minute();
  // A format without file records has none.
  if (h.version < 2 || h.recordedFiles.empty()) std::erase_if(records, [](const Record& r) { return r.kind == Kind::kFile; });
  return testing_support::EncodeJournal(h, records);
}

TEST(HallSubmissionReaderTest, AWholeJournalOfThisVersionAndPicturesPassesWithItsMarks) {
  const auto check = ReadSubmission(Good(), {}, kDigest);
  EXPECT_EQ(check.reason, "");
  EXPECT_EQ(check.marks.session, "ab0102030405060708090a0b0c0d0ecd");
  EXPECT_EQ(check.marks.player, zorbles::hall::Player::Computer);
  EXPECT_EQ(check.marks.version, VerifiableVersions().front());
  EXPECT_EQ(check.marks.seed, "4242");
  EXPECT_EQ(check.marks.startDay, "2026-12-21");
  // A session cut short passes too: the replay lists what came before the cut.
  const std::string good = Good();
  EXPECT_EQ(ReadSubmission(good.substr(0, good.size() - 12), {}, kDigest).reason, "");
}

TEST(HallSubmissionReaderTest, DamagedForeignAndOversizedJournalsAreRefusedWithTheirReason) {
  const std::string good = Good();
  std::string flipped = good;
  // One changed bit near the end leaves the header whole, so the damage is found among the
  // records.
  flipped[good.size() - 6] ^= 0x20;
  zorbles::hall::VerifyLimits small;
  small.journalBytes = good.size() - 1;
  zorbles::hall::VerifyLimits shortSessions;
  shortSessions.virtualSeconds = 59;
  const struct {
    const char* name;
    std::string bytes;
    zorbles::hall::VerifyLimits limits;
    const char* says;
  } cases[] = {
      {"empty", "", {}, "a damaged journal: not a journal"},
      {"not a journal", "GIF89a", {}, "not a journal"},
      {"header cut", good.substr(0, 20), {}, "damaged header"},
      {"a record changed", flipped, {}, "a damaged journal: damaged at byte"},
      {"larger than the hall takes", good, small, "larger than the hall takes"},
      {"the first version", Good([](Header& h) { h.version = 1; }), {}, "older version of the game"},
      {"no files recorded", Good([](Header& h) { h.recordedFiles.clear(); }), {}, "older version"},
      {"another program version", Good([](Header& h) { h.program = "0.0.1-forged"; }), {},
       "recorded by version 0.0.1-forged of the game; the hall verifies version"},
      {"other pictures", Good([](Header& h) { h.picturesDigest ^= 1; }), {}, "recorded with other pictures"},
      {"a session longer than the hall replays", good, shortSessions, "longer than the hall replays (59 s)"},
  };
  for (const auto& c : cases) {
    const auto check = ReadSubmission(c.bytes, c.limits, kDigest);
    // Only a part of the reason is compared. A journal that passed has an empty reason, which
    // contains none of these texts, so it fails the case.
    EXPECT_NE(check.reason.find(c.says), std::string::npos) << c.name << ": " << check.reason;
  }
}

TEST(HallSubmissionReaderTest, ARefusalForTheVersionTellsThePlayerToUpdate) {
  // The plus signs turn both lambdas into plain function pointers; as lambdas they would have two
  // different types and could not share one list.
  for (const auto change : {+[](Header& h) { h.version = 1; }, +[](Header& h) { h.program = "9.9"; }})
    EXPECT_NE(ReadSubmission(Good(change), {}, kDigest).reason.find("update the game"), std::string::npos);
}

}  // namespace
