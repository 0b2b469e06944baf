#include "shell/high_scores.h"

#include <chrono>
#include <string>
#include <utility>

#include "common/game_state.h"
#include "platform/kit/clock.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "shell/high_score_file.h"
#include "shell/run_summary.h"
#include "shell/save_notice.h"
#include "shell/text_util.h"

namespace zorbles {
namespace {

// More than any table the game writes (1,160 bytes), with room for lines that are skipped.
constexpr std::size_t kMostBytesRead = 64 * 1024;
// A copy holds the lock for a read, an insert and a write, well under a second even on a slow
// disk; a waiter goes on as long as some copy gets the lock within this time.
constexpr std::chrono::milliseconds kLockPatience{10000};

constexpr char kLockFile[] = "ZORBLES.hi.lock";
constexpr char kWhat[] = "the high score table";

// Held from the reading of the table to the writing of the file.
kit::FileLock& TableLock() {
  static kit::FileLock lock;
  return lock;
}

// Why the file read at the start of this run end must not be written over: "" when it may be.
std::string& KeepFileBecause() {
  static std::string why;
  return why;
}

}  // namespace

HighScoreTable& HighScores() {
  static HighScoreTable table;
  return table;
}

void LoadHighScores() {
  HighScores() = HighScoreTable{};
  KeepFileBecause().clear();
  TableLock().Release();
  TableLock() = kit::FileLock::Acquire(kLockFile, kLockPatience);
  const kit::FileRead file = kit::ReadFilePrefix(kHighScoreFile, kMostBytesRead);
  if (file.status == kit::ReadStatus::kOk) {
    HighScores() = ParseHighScores(file.bytes, file.truncated);
  } else if (file.status != kit::ReadStatus::kNotFound) {
    // A table that could not be read would be lost by writing this run's table over it.
    KeepFileBecause() = std::string(kHighScoreFile) + " cannot be read: " + file.reason;
  }
}

void EnterHighScore(std::int16_t& rank) {
  // Let go of the lock on every way out of here.
  const kit::FileLock lock = std::move(TableLock());
  CombineScores();
  // The time, then the date, as the journals have them: one of the two readings may bring the
  // host's turn and a later clock, and an argument list's order is the compiler's.
  const std::string time = kit::TimeText();
  const std::string date = kit::DateText();
  rank = static_cast<std::int16_t>(InsertScore(HighScores(), G().testScores[0], TrimText(G().playerName), date, time));
  // Without the lock another copy may be rewriting the file.
  if (!lock.held()) return TellNotSaved(kWhat, std::string("its lock ") + kLockFile + ": " + lock.problem());
  if (!KeepFileBecause().empty()) return TellNotSaved(kWhat, KeepFileBecause());
  if (const std::string problem = kit::WriteFileReplacing(kHighScoreFile, FormatHighScores(HighScores()));
      !problem.empty())
    TellNotSaved(kWhat, std::string(kHighScoreFile) + ": " + problem);
}

}  // namespace zorbles
