#include "shell/high_scores.h"

#include <chrono>
#include <utility>

#include "common/game_state.h"
#include "platform/kit/clock.h"
#include "platform/files/file_lock.h"
#include "platform/files/files.h"
#include "shell/high_score_file.h"
#include "shell/run_summary.h"
#include "shell/text_util.h"

namespace zorbles {
namespace {

// More than any table the game writes (1,160 bytes), with room for lines that are skipped.
constexpr std::size_t kMostBytesRead = 64 * 1024;
// How long a copy waits for another to finish its own entry before it goes on without writing.
constexpr std::chrono::milliseconds kLockPatience{3000};

constexpr char kLockFile[] = "ZORBLES.hi.lock";

// Held from the reading of the table to the writing of the file.
kit::FileLock& TableLock() {
  static kit::FileLock lock;
  return lock;
}

}  // namespace

HighScoreTable& HighScores() {
  static HighScoreTable table;
  return table;
}

void LoadHighScores() {
  HighScores() = HighScoreTable{};
  TableLock().Release();
  TableLock() = kit::FileLock::Acquire(kLockFile, kLockPatience);
  const kit::FileRead file = kit::ReadFilePrefix(kHighScoreFile, kMostBytesRead);
  if (file.status == kit::ReadStatus::kOk) HighScores() = ParseHighScores(file.bytes, file.truncated);
}

void EnterHighScore(std::int16_t& rank) {
  // Let go of the lock on every way out of here.
  const kit::FileLock lock = std::move(TableLock());
  CombineScores();
  rank = static_cast<std::int16_t>(
      InsertScore(HighScores(), G().testScores[0], TrimText(G().playerName), kit::DateText(), kit::TimeText()));
  // Without the lock another copy may be rewriting the file: it is left to that copy.
  if (lock.held()) kit::WriteFileReplacing(kHighScoreFile, FormatHighScores(HighScores()));
}

}  // namespace zorbles
