/*
 * Tests the journal format from both ends: hand-made records go through a Writer into a string
 * that plays the file, and a Reader takes that string apart again. Session supplies the sample
 * records and Encode the good bytes, which the damage tests then cut, flip or extend, or replace
 * by a hand-written body behind a good header. A Reader has looked through the whole file once it
 * is built, so problem(), ended() and events() are asked before the first Next().
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/journal/journal_reader.h"
#include "platform/journal/journal_writer.h"

namespace {

using kit::journal::Header;
using kit::journal::Kind;
using kit::journal::Reader;
using kit::journal::Record;
using kit::journal::Writer;

Header TestHeader() {
  Header h;
  h.grainMicros = 10;
  // Session starts its clock at the same 500, so its first reading, 1500, lies 1000 after the
  // start given here.
  h.startMicros = 500;
  h.start = {2026, 12, 21, 3'600'000'000};
  h.seed = 11;
  h.commandLine = "*1 #3";
  h.session = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0xFF};
  h.player = kit::journal::PlayerKind::kComputer;
  h.program = "0.1.0";
  h.picturesDigest = 0x0123456789ABCDEFull;
  h.recordedFiles = {"T.hi", "T.pl"};
  return h;
}

// The file as a writer leaves it, with every in-place rewrite applied; `after` sees it after each record.
std::string Encode(const std::vector<Record>& records, const std::function<void(const std::string&)>& after = {}) {
  std::string file;
  // The writer has two ways out: bytes added at the end, and bytes written over earlier ones at an
  // offset. A rewrite replaces as many bytes as it brings, so it leaves the length of the file
  // alone.
  Writer writer(
      TestHeader(), [&](std::string_view bytes) { file.append(bytes); },
      [&](std::int64_t offset, std::string_view bytes) { file.replace(static_cast<std::size_t>(offset), bytes.size(), bytes); });
  for (const Record& r : records) {
    writer.Add(r);
    if (after) after(file);
  }
  return file;
}

// A session in small: clock readings alternating as an idle loop makes them, a long run of one
// reading, moves, buttons, keys, answers and checks, and the end.
std::vector<Record> Session(int longRun) {
  std::vector<Record> out;
  // Running totals that `add` stamps on each record. They may stand still between two records but
  // must not go back.
  std::uint64_t call = 0, boundary = 0;
  std::int64_t clock = 500;
  // A clock record takes its value from the running clock and ignores the `value` argument; the
  // other kinds carry what they are given.
  const auto add = [&](Kind kind, std::int64_t value = 0, int a = 0, int b = 0, std::uint32_t frame = 0) {
    out.push_back({kind, call, boundary, kind == Kind::kClock ? clock : value, a, b, frame, {}});
  };
  // Each pass makes two readings, 1000 and then 10 later, with a boundary before the first one
  // alone. After 40 passes call is 80, boundary 40 and clock 500 + 40 * 1010 = 40,900.
  for (int i = 0; i < 40; ++i) {
    call += 1, boundary += 1, clock += 1000;
    add(Kind::kClock);
    call += 1, clock += 10;
    add(Kind::kClock);
  }
  // A negative answer and a large one, 63 * 64,016 = 4,033,008, so that both the sign and numbers
  // of several bytes are carried through.
  add(Kind::kAnswer, -1, 2);
  add(Kind::kAnswer, std::int64_t{63} * 64016, 3);
  for (int i = 0; i < 30; ++i) {
    call += 2, boundary += 64;
    add(Kind::kMove, 0, 10 + 3 * i, 190 - 2 * i);
  }
  // This press and the check after it have the same call and boundary as the last move, so several
  // records may share one place.
  add(Kind::kPress, 0, 0);
  add(Kind::kCheck, 0, 0, 0, 0xDEADBEEF);
  call += 1;
  add(Kind::kRelease, 0, 0);
  add(Kind::kKey, 0, 0, 59);
  add(Kind::kKey, 0, 'y', 0);
  add(Kind::kClose);
  // Reads of the recorded files: a table cut short at its limit, a name file that is missing.
  add(Kind::kFile, 1, 0, static_cast<int>(kit::ReadStatus::kOk));
  // The length is given because the text holds a zero byte, at which a plain C string would end.
  // Its nine bytes are five letters, CR, LF, 0 and 0xFF.
  out.back().data = std::string_view("ROBOT\r\n\0\xFF", 9);
  // Here the boundary moves on while the call count stays, so the two must be stored apart.
  boundary += 3;
  add(Kind::kFile, 0, 1, static_cast<int>(kit::ReadStatus::kNotFound));
  // Every step of the run is the same, 3 calls, 128 boundaries and 10 on the clock, which lets the
  // writer store it as a repeat. The session has 121 records besides this run.
  for (int i = 0; i < longRun; ++i) {
    call += 3, boundary += 128, clock += 10;
    add(Kind::kClock);
  }
  call += 5;
  // The end record must come last: the reader refuses bytes after it.
  add(Kind::kEnd, 0, 0, 0, 0x12345678);
  return out;
}

void ExpectSame(const Record& a, const Record& b, std::size_t i) {
  EXPECT_EQ(a.kind, b.kind) << i;
  EXPECT_EQ(a.call, b.call) << i;
  EXPECT_EQ(a.boundary, b.boundary) << i;
  EXPECT_EQ(a.value, b.value) << i;
  EXPECT_EQ(a.a, b.a) << i;
  EXPECT_EQ(a.b, b.b) << i;
  EXPECT_EQ(a.frame, b.frame) << i;
  EXPECT_EQ(a.data, b.data) << i;
}

// Uses the reader up; a test that also needs ended() or events() can ask before or after, but the
// records come once.
std::vector<Record> ReadAll(Reader& reader) {
  std::vector<Record> out;
  while (const auto r = reader.Next()) out.push_back(*r);
  return out;
}

TEST(JournalTest, ReadsBackWhatWasWrittenAndRunsCostAFewBytes) {
  const std::vector<Record> session = Session(70'000);
  const std::string file = Encode(session);
  Reader reader(file);
  ASSERT_EQ(reader.problem(), "");
  EXPECT_TRUE(reader.ended());
  EXPECT_EQ(reader.header().seed, 11u);
  EXPECT_EQ(reader.header().commandLine, "*1 #3");
  EXPECT_EQ(reader.header().start.microsSinceMidnight, 3'600'000'000);
  EXPECT_EQ(reader.header().session, TestHeader().session);
  EXPECT_EQ(reader.header().player, kit::journal::PlayerKind::kComputer);
  EXPECT_EQ(reader.header().program, "0.1.0");
  EXPECT_EQ(reader.header().picturesDigest, 0x0123456789ABCDEFull);
  EXPECT_EQ(reader.header().recordedFiles, TestHeader().recordedFiles);
  // Counts records as they are handed out, repeats unfolded: 70,121 here, from a file of under 900
  // bytes.
  EXPECT_EQ(reader.events(), session.size());
  const std::vector<Record> read = ReadAll(reader);
  // Fatal, since the loop below indexes both lists by the same i.
  ASSERT_EQ(read.size(), session.size());
  for (std::size_t i = 0; i < read.size(); ++i) ExpectSame(read[i], session[i], i);
  // 70,000 readings in a run and an idle loop's pairs are each a repeat record or two.
  EXPECT_LT(file.size(), 900u);
}

TEST(JournalTest, TheFileIsAReadableJournalAfterEveryRecord) {
  const std::vector<Record> session = Session(300);
  std::size_t written = 0;
  // A program may die after any record, so a fresh reader parses the file at each step. A record
  // held back in the writer's memory would make the count fall short of `written`. A failed ASSERT
  // leaves this lambda only, and Encode goes on to the next record.
  Encode(session, [&](const std::string& file) {
    ++written;
    Reader reader(file);
    ASSERT_EQ(reader.problem(), "") << "after record " << written;
    EXPECT_EQ(reader.ended(), written == session.size());
    const std::vector<Record> read = ReadAll(reader);
    ASSERT_EQ(read.size(), written);
    ExpectSame(read.back(), session[written - 1], written);
  });
}

// A header with no fault, then the body given.
std::string WithBody(const std::string& body) { return kit::journal::EncodeHeader(TestHeader()) + body; }

// The test header changed before it is encoded (its checksum fits the change).
std::string HeaderWith(const std::function<void(Header&)>& change) {
  Header h = TestHeader();
  change(h);
  return kit::journal::EncodeHeader(h);
}

TEST(JournalTest, AJournalOfTheFirstVersionReadsWithoutMarksOrFiles) {
  using namespace std::string_literals;
  Header h = TestHeader();
  h.version = 1;
  std::string file;
  // The rewrite callback drops its bytes: the file must read back whole from appended bytes alone,
  // as no record here repeats another.
  Writer writer(h, [&](std::string_view bytes) { file.append(bytes); }, [](std::int64_t, std::string_view) {});
  writer.Add({Kind::kClock, 1, 1, 600, 0, 0, 0, {}});
  writer.Add({Kind::kEnd, 2, 1, 0, 0, 0, 0x1234, {}});
  Reader reader(file);
  ASSERT_EQ(reader.problem(), "");
  EXPECT_EQ(reader.header().version, 1);
  // TestHeader sets the recorded files and the program, but the first version does not carry them,
  // so they come back empty.
  EXPECT_TRUE(reader.header().recordedFiles.empty());
  EXPECT_EQ(reader.header().program, "");
  EXPECT_TRUE(reader.ended());
  // The end record has no clock of its own; the time of the end is that of the last reading, 600.
  EXPECT_EQ(reader.endMicros(), 600);
  // Its format has no file records: the tag is unknown there.
  Reader withFile(kit::journal::EncodeHeader(h) + "\x0A\x00\x00\x00\x00\x00"s);
  EXPECT_NE(withFile.problem().find("an unknown record 10"), std::string::npos) << withFile.problem();
}

TEST(JournalTest, DamageIsRefusedWithWhatAndWhere) {
  using namespace std::string_literals;
  const std::string good = Encode(Session(10));
  const std::size_t header = kit::journal::EncodeHeader(TestHeader()).size();
  // Flips a single bit of the good file. The two places used lie one in the header, at byte 10,
  // and one in the records, five bytes after the header.
  const auto flipped = [&](std::size_t at) {
    std::string bad = good;
    bad[at] = static_cast<char>(bad[at] ^ 0x04);
    return bad;
  };
  // A 64-bit number in groups of seven bits takes ten bytes at most. Here eleven bytes in a row
  // all say that another follows.
  const std::string overlong(11, '\xFF');
  // The bodies start with a tag byte, then numbers of seven bits a byte, lowest group first, the
  // top bit set while more follow. So \x81\x80\x40 is 1 + 0 + 64 * 16,384 = 1,048,577. The s
  // suffix keeps the zero bytes, where a plain literal would be cut at the first.
  struct Case {
    const char* name;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"empty", "", "not a journal"},
      {"another format", "ZORBLJ\x03", "another version"},
      {"header cut", good.substr(0, header - 3), "damaged header"},
      {"header changed", flipped(10), "damaged header"},
      {"record changed", flipped(header + 5), "damaged at byte"},
      {"after the end", good + "\x01", "bytes after the end"},
      {"unknown record", WithBody("\x0C\x01\x01"), "an unknown record 12"},
      {"file of no name", WithBody("\x0A\x00\x00\x02\x00\x00"s), "a damaged record"},
      {"file status unknown", WithBody("\x0A\x00\x00\x00\x0A\x00"s), "a damaged record"},
      {"file longer than any", WithBody("\x0A\x00\x00\x00\x00\x81\x80\x40" "more"s), "a damaged record"},
      {"player unknown", HeaderWith([](Header& h) { h.player = static_cast<kit::journal::PlayerKind>(3); }),
       "damaged header"},
      {"file name empty", HeaderWith([](Header& h) { h.recordedFiles = {""}; }), "damaged header"},
      {"overlong number", WithBody("\x01" + overlong), "a damaged place"},
      {"repeat first", WithBody("\x10\x05"s), "more events than came before it"},
      {"repeat of moves", WithBody("\x02\x01\x01\x02\x02\x02\x01\x01\x01\x01\x11\x02"s),
       "pointer movements repeated"},
      {"pointer off", WithBody("\x02\x01\x01\x01\x00"s), "the pointer off the screen"},
      {"endless session", WithBody("\x01\x00\x80\x80\x80\x80\x80\x20\x00"s + std::string(300, '\x10')),
       "a session longer than any"},
      // 2^20 + 1 calls in one place: more than a host makes between two records.
      {"calls beyond any host", WithBody("\x01\x81\x80\x40\x00\x00"s), "a damaged place"},
  };
  for (const Case& c : cases) {
    Reader reader(c.bytes);
    EXPECT_NE(reader.problem().find(c.says), std::string::npos) << c.name << ": " << reader.problem();
    // A refused journal hands out nothing, not even the good records before the damage.
    EXPECT_FALSE(reader.Next()) << c.name;
  }
}

TEST(JournalTest, APlaceMayMoveAsManyCallsAsAHostMakesBetweenTwoRecords) {
  using namespace std::string_literals;
  // The bytes \x80\x80\x40 give 64 * 16,384, exactly 2^20: the largest step allowed, one below the
  // step that the damage test sees refused.
  Reader reader(WithBody("\x01\x80\x80\x40\x00\x00"s));
  ASSERT_EQ(reader.problem(), "");
  const auto record = reader.Next();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->call, std::uint64_t{1} << 20);
}

TEST(JournalTest, AFileCutInsideARecordIsASessionCutShortBeforeIt) {
  const std::vector<Record> session = Session(10);
  const std::string good = Encode(session);
  // The three bytes come off the end record. That is no damage but a session cut short: 130 of its
  // 131 records remain.
  Reader reader(good.substr(0, good.size() - 3));
  EXPECT_EQ(reader.problem(), "");
  EXPECT_FALSE(reader.ended());
  EXPECT_EQ(ReadAll(reader).size(), session.size() - 1);
}

TEST(JournalTest, AnyCutOrChangedByteIsReadSafely) {
  const std::string good = Encode(Session(5));
  const auto check = [](const std::string& bytes) {
    Reader reader(bytes);
    // A refusal is a good answer here. If there is none, the count that the reader gave beforehand
    // must match what it hands out.
    if (!reader.problem().empty()) return;
    std::uint64_t read = 0;
    while (reader.Next()) ++read;
    EXPECT_EQ(read, reader.events()) << "a journal found whole reads to its end";
  };
  for (std::size_t n = 0; n < good.size(); ++n) check(good.substr(0, n));
  for (std::size_t at = 0; at < good.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string bad = good;
      bad[at] = static_cast<char>(bad[at] ^ (1 << bit));
      check(bad);
      const Reader reader(bad);
      // A changed file may still parse when the change makes its tail look cut off, but then it
      // must not claim to have reached its end.
      EXPECT_TRUE(!reader.problem().empty() || !reader.ended()) << "a changed byte " << at << " passes as whole";
    }
  }
}

}  // namespace
