/*
 * Checks the file layer against a real file system: bounded reads, replacement of whole files,
 * refusal of planted links, removal of abandoned temporaries and unbuffered output. The tests
 * build plain files, folders, pipes and links in a scratch folder, call the function under test,
 * then compare its status or message with what is left on disk. An empty string stands for success
 * in the functions that return a reason. Tests about other users' files depend on running as root:
 * the code under test then runs in a forked child that has become nobody, and its answer comes
 * back through a pipe.
 */
#include "platform/files/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>

#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // Counts the direct entries of the scratch folder, with links and pipes among them, so a
  // leftover temporary file shows up as one entry too many.
  std::size_t EntriesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  testing_support::ScratchFolder folder_{"files"};
  // Initialised from folder_, so it must stay declared after it: members are constructed in the
  // order of their declaration.
  const fs::path dir_ = folder_.path();
};

TEST_F(FilesTest, ReadsAreBoundedAndRefuseWhatIsNotAPlainFile) {
  Write("ten", "0123456789");
  fs::create_directory(Path("folder"));
  // Opening a pipe for reading normally waits for a writer. This one has none, so a reader that
  // opened it in blocking mode would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    std::string path;
    bool whole;
    std::size_t limit;
    kit::ReadStatus status;
    std::string bytes;
    bool truncated;
  };
  // The limit itself is allowed: ten bytes pass a limit of 10 and fail a limit of 9, where no
  // partial bytes are returned. A prefix counts as truncated only if the file holds more than was
  // asked for, so 4 of 10 is truncated and 10 of 10 is not. /proc/self/mem looks like a regular
  // file, yet reading it at offset 0 fails, which reaches the error path after a successful open.
  const Case cases[] = {
      {"whole, within the limit", Path("ten"), true, 10, kit::ReadStatus::kOk, "0123456789", false},
      {"whole, over the limit", Path("ten"), true, 9, kit::ReadStatus::kTooLarge, "", false},
      {"prefix of a longer file", Path("ten"), false, 4, kit::ReadStatus::kOk, "0123", true},
      {"prefix of the whole file", Path("ten"), false, 10, kit::ReadStatus::kOk, "0123456789", false},
      {"missing", Path("none"), true, 10, kit::ReadStatus::kNotFound, "", false},
      {"missing folder on the way", Path("none/ten"), true, 10, kit::ReadStatus::kNotFound, "", false},
      {"a folder", Path("folder"), true, 10, kit::ReadStatus::kNotRegular, "", false},
      {"a named pipe without a writer", Path("pipe"), true, 10, kit::ReadStatus::kNotRegular, "", false},
      {"an endless device", "/dev/zero", false, 10, kit::ReadStatus::kNotRegular, "", false},
      {"a file whose read fails", "/proc/self/mem", true, 10, kit::ReadStatus::kFailed, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kit::FileRead got = c.whole ? kit::ReadWholeFile(c.path, c.limit) : kit::ReadFilePrefix(c.path, c.limit);
    EXPECT_EQ(got.status, c.status) << got.reason;
    EXPECT_EQ(got.bytes, c.bytes);
    EXPECT_EQ(got.truncated, c.truncated);
    // Each status other than kOk has to come with a reason, whose wording is left open here.
    if (c.status != kit::ReadStatus::kOk) {
      EXPECT_FALSE(got.reason.empty());
    }
  }
}

TEST_F(FilesTest, ReplacingWritesTheWholeFileAndKeepsItsPermissions) {
  Write("table", "old");
  // An unusual mode, so that a new file created with default permissions could not match it by
  // chance.
  ASSERT_EQ(::chmod(Path("table").c_str(), 0640), 0);
  EXPECT_EQ(kit::WriteFileReplacing(Path("table"), "new bytes"), "");
  EXPECT_EQ(kit::ReadWholeFile(Path("table"), 100).bytes, "new bytes");
  struct stat info {};
  ASSERT_EQ(::stat(Path("table").c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(EntriesInFolder(), 1u) << "no temporary file is left behind";
}

TEST_F(FilesTest, AFailedReplaceLeavesNothingNewBehind) {
  fs::create_directory(Path("folder"));
  EXPECT_NE(kit::WriteFileReplacing(Path("folder"), "bytes"), "") << "a folder cannot be replaced by a file";
  EXPECT_TRUE(fs::is_directory(Path("folder")));
  EXPECT_NE(kit::WriteFileReplacing(Path("missing/file"), "bytes"), "");
  // The one entry is the folder made above; neither failed call may add a temporary file to it.
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(FilesTest, ReplacingRefusesDevicesAndFollowsALink) {
  // ReplacingProblem gives the reason a replacement would be refused, or an empty string. A target
  // that does not exist yet is fine as long as its folder does.
  EXPECT_EQ(kit::ReplacingProblem("/dev/null"), "is not a plain file");
  EXPECT_NE(kit::WriteFileReplacing("/dev/null", "bytes"), "") << "a device is never replaced by a file";
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_EQ(kit::ReplacingProblem(Path("new")), "");
  EXPECT_EQ(kit::ReplacingProblem(Path("none/new")), "No such file or directory");

  Write("target", "old");
  fs::create_symlink(Path("target"), Path("link"));
  EXPECT_EQ(kit::WriteFileReplacing(Path("link"), "new"), "");
  EXPECT_TRUE(fs::is_symlink(Path("link")));
  EXPECT_EQ(kit::ReadWholeFile(Path("target"), 10).bytes, "new");
  // The target and the link. The new bytes went to the file behind the link, and the link was not
  // turned into a plain file.
  EXPECT_EQ(EntriesInFolder(), 2u);
}

constexpr uid_t kNobody = 65534, kOtherUser = 1;

// Root that can become nobody and give files to other users: the tests of other users' files and
// of permissions (which root's access ignores) need it.
bool CanActForOthers() {
  // Static, so the probe forks only on the first call and later calls reuse its answer.
  static const bool can = [] {
    if (::geteuid() != 0) return false;
    const pid_t child = ::fork();
    // The group has to change first: once the user is no longer root, setgid would be refused.
    // _exit ends the child without running the exit handlers and buffer flushes it inherited from
    // the test process.
    if (child == 0) ::_exit(::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 ? 0 : 1);
    int status = 0;
    // Only a normal exit with code 0 counts; a failed fork, a signal or a refused change of user
    // all give false.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }();
  return can;
}

// What `body` returns, run as nobody in a child when the test runs as root, whose access no
// permission limits; run here otherwise.
std::string AsPlayer(const std::function<std::string()>& body) {
  if (!CanActForOthers()) return body();
  // This local name hides the system call, which is why the call below is written ::pipe.
  int pipe[2];
  if (::pipe(pipe) != 0) return "<no pipe>";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    // Sent back if the change of user fails, so the caller's comparison fails with a readable text
    // instead of running the body as root.
    std::string said = "<cannot become nobody>";
    // The body runs in a copy of the process: its effects on files last, but what it changes in
    // memory is lost, and only the returned string gets back.
    if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) said = body();
    const bool ok = ::write(pipe[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
    ::_exit(ok ? 0 : 1);
  }
  ::close(pipe[1]);
  std::string said;
  char buffer[256];
  // Reads until end of file, which comes only when no write end is open. That is why the parent
  // closes its own copy first; otherwise this loop would wait for ever.
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe[0]);
  // Waiting after the pipe is drained collects the child, and its changes on disk are complete
  // before the caller looks at them.
  int status = 0;
  ::waitpid(child, &status, 0);
  return said;
}

// The owner the file has for the player: its own, or another user's when the test runs as root.
void Own(const std::string& path, bool players) {
  if (!CanActForOthers()) return;
  // lchown changes a link itself, not the file it points to. Root's id 0 plays the other user,
  // since the player is nobody here.
  ASSERT_EQ(::lchown(path.c_str(), players ? kNobody : 0, players ? kNobody : 0), 0);
}

TEST_F(FilesTest, AFileThePlayerCouldNotOpenForWritingIsLeftAsItIs) {
  // Root ignores permission bits, so without the change of user the refusals expected below could
  // not occur.
  if (::geteuid() == 0 && !CanActForOthers()) GTEST_SKIP() << "root that cannot become another user";
  // The player must own the folder to create a new file in it. With that granted, a refusal can
  // only come from the permissions of the file itself.
  Own(dir_.string(), true);
  struct Case {
    const char* name;
    mode_t mode;
    bool players;
    const char* problem;
  };
  // Replacing a file by rename needs rights on the folder only, so a plain rename would succeed in
  // all five cases. The table demands the answer that opening the file for writing would give:
  // another user's 0644 file is refused, and the same file with 0666 is accepted.
  const Case cases[] = {
      {"read-only", 0444, true, "Permission denied"},
      {"no access at all", 0000, true, "Permission denied"},
      {"another user's", 0644, false, "Permission denied"},
      {"another user's, shared", 0666, false, ""},
      {"the player's", 0600, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.players && !CanActForOthers()) continue;  // only root can make another user's file
    Write("table", "old");
    ASSERT_EQ(::chmod(Path("table").c_str(), c.mode), 0);
    Own(Path("table"), c.players);
    EXPECT_EQ(AsPlayer([&] { return kit::WriteFileReplacing(Path("table"), "new"); }), c.problem);
    ASSERT_EQ(::chmod(Path("table").c_str(), 0600), 0);  // so that a test not run as root reads it
    // The first character of an empty problem is the terminating zero, so an empty problem selects
    // "new" and any text selects "old".
    EXPECT_EQ(testing_support::ScratchFolder::Read(Path("table")), *c.problem ? "old" : "new");
    EXPECT_EQ(EntriesInFolder(), 1u) << "no new file is left beside it";
    // The next case needs a file made afresh, with its own owner and mode.
    fs::remove(Path("table"));
  }
}

TEST_F(FilesTest, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
  if (!CanActForOthers()) GTEST_SKIP() << "only root can make other users' links";
  // The player is root here; the folder belongs to nobody.
  const std::string victim = Path("victim");
  Write("victim", "mine");
  struct Case {
    const char* name;
    mode_t folder;
    uid_t linkOwner;
    bool refused;
  };
  // A link is refused when its folder can be written by group or others and its owner is neither
  // the player nor the folder's owner. Mode 0775 has the group write bit and is refused; 0755
  // leaves writing to the owner, so the same foreign link is accepted.
  const Case cases[] = {
      {"another user's link, sticky and open to all", 01777, kOtherUser, true},
      {"another user's link, open to the group", 0775, kOtherUser, true},
      {"the player's own link", 01777, 0, false},
      {"the folder owner's link", 01777, kNobody, false},
      {"another user's link in a folder only its owner writes", 0755, kOtherUser, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path shared = dir_ / "shared";
    // The player's own link, in a folder of its own, to the link in the shared folder.
    const std::string own = Path("own");
    fs::create_directory(shared);
    ASSERT_EQ(::chown(shared.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folder), 0);
    const std::string link = (shared / "ZORBLES.hi").string();
    fs::create_symlink(victim, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    const std::string said = "is a link another user made in a shared folder";
    // Root owns this first link and its folder is not the shared one, so it passes by itself. The
    // refusal must come from the second link, which shows that the whole chain is examined.
    fs::create_symlink(link, own);
    EXPECT_EQ(kit::LinkProblem(own), c.refused ? said : "") << "through the player's own link";
    EXPECT_EQ(kit::LinkProblem(link), c.refused ? said : "");
    // Reading and replacing report the same text as LinkProblem, and an accepted link gives them
    // an empty reason.
    EXPECT_EQ(kit::ReadWholeFile(link, 100).reason, c.refused ? said : "");
    EXPECT_EQ(kit::WriteFileReplacing(link, "table"), c.refused ? said : "");
    // When the link is accepted the new bytes land in the file it points to; when it is refused
    // that file keeps its old ones.
    EXPECT_EQ(testing_support::ScratchFolder::Read(victim), c.refused ? "mine" : "table");
    EXPECT_TRUE(fs::is_symlink(link));
    // remove_all deletes the link without following it, so the victim outlives the shared folder.
    fs::remove_all(shared);
    fs::remove(own);
    // An accepted case has replaced the contents, and the next case expects to find "mine" again.
    Write("victim", "mine");
  }
}

TEST_F(FilesTest, OnlyAbandonedNewFilesOfOurOwnAreRemoved) {
  const auto make = [&](const std::string& name, std::chrono::seconds age) {
    Write(name, "part of a table");
    const auto then = fs::file_time_type::clock::now() - age;
    // Set after the write, which would otherwise move the time back to now.
    fs::last_write_time(Path(name), then);
  };
  using std::chrono::seconds;
  // Two of these go: the names with a leading dot, an accepted target and a six-character ending,
  // aged 120 and 61 seconds. The others each miss a condition: 10 seconds is too young, held01 is
  // locked, notes.txt is not an accepted target, a1B2 is four characters long, and one name has no
  // leading dot.
  make(".ZORBLES.hi.a1B2c3", seconds(120));
  make(".ZORBLES.pl.Zz9900", seconds(61));
  make(".ZORBLES.hi.recent", seconds(10));
  make(".ZORBLES.hi.held01", seconds(120));
  make(".notes.txt.backup", seconds(120));
  make(".ZORBLES.hi.a1B2", seconds(120));
  make("ZORBLES.hi.a1B2c3", seconds(120));
  fs::create_symlink(Path(".ZORBLES.hi.a1B2c3"), Path(".ZORBLES.hi.link00"));
  // Another writer, still at work: its lock is on its own open file.
  const int writer = ::open(Path(".ZORBLES.hi.held01").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  // A flock lock belongs to the open file, not to the process, so a second open of the same file
  // conflicts with it even from this process. It must be held until the removal has run; closing
  // the descriptor releases it.
  ASSERT_EQ(::flock(writer, LOCK_EX), 0);

  kit::RemoveAbandonedTemporaries([](std::string_view target) { return target == "ZORBLES.hi" || target == "ZORBLES.pl"; });
  ::close(writer);
  // A set, because a directory is listed in no particular order.
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir_)) left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{".ZORBLES.hi.recent", ".ZORBLES.hi.held01", ".notes.txt.backup",
                                         ".ZORBLES.hi.a1B2", "ZORBLES.hi.a1B2c3", ".ZORBLES.hi.link00"}));
}

TEST_F(FilesTest, OutputReachesTheFileAtOnceAndAHeaderCanBeRewritten) {
  kit::OutputFile out(Path("out"), "trace");
  EXPECT_TRUE(out.Write("0000 and the rest\n"));
  // Overwrites four bytes in place. The next Write still continues at the end of the file, not
  // after these four bytes.
  EXPECT_TRUE(out.WriteAt(0, "1234"));
  EXPECT_TRUE(out.Write("a line\n"));
  // Read while the output is still open, so closing it cannot be what brought the bytes to the
  // file.
  EXPECT_EQ(kit::ReadWholeFile(Path("out"), 100).bytes, "1234 and the rest\na line\n") << "nothing waits in a buffer";
}

TEST_F(FilesTest, OutputThatCannotStartThrowsWithoutBlocking) {
  fs::create_directory(Path("folder"));
  // A blocking open for writing would wait here for a reader; the constructor has to fail at once
  // instead.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  const struct {
    std::string path, says;
  } cases[] = {
      {Path("folder"), "cannot write WAV " + Path("folder") + ": is a folder"},
      {Path("pipe"), "cannot write WAV " + Path("pipe") + ": is a pipe nobody reads"},
      {Path("none/out"), "cannot write WAV " + Path("none/out") + ": No such file or directory"},
  };
  for (const auto& c : cases) {
    try {
      kit::OutputFile out(c.path, "WAV");
      // Reached only if the constructor did not throw.
      ADD_FAILURE() << "opened " << c.path;
    } catch (const kit::FileError& error) {
      EXPECT_EQ(error.what(), c.says);
    }
  }
}

TEST_F(FilesTest, AFailedWriteIsReportedOnceAndMarksTheOutputLost) {
  testing::internal::CaptureStderr();
  {
    // /dev/full opens normally and fails each write with "no space left", so construction succeeds
    // and the first Write is what fails.
    kit::OutputFile out("/dev/full", "trace");
    EXPECT_TRUE(out.ok());
    EXPECT_FALSE(out.Write("a line\n"));
    EXPECT_FALSE(out.ok());
    EXPECT_FALSE(out.Write("another\n"));
  }
  // Read after the inner scope has destroyed the output, so a second message from the second Write
  // or from the destructor would break the comparison.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "zorbles: cannot write trace /dev/full: No space left on device\n");
  // Asked without an object: the loss is still known after the output that suffered it is gone.
  EXPECT_TRUE(kit::OutputWasLost());
}

}  // namespace
