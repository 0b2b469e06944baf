/*
 * The folder on disk is the only record of what waits: nothing is cached, so Names also finds
 * copies that earlier runs left. Keep replaces a file by name, Read fetches it under a size limit,
 * and Remove drops it once the caller is done with it.
 */
#include "app/hall_outbox.h"

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace zorbles::app {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffix = ".zj";
// The journal size the hall verifies at most; a larger file is no copy of ours.
constexpr std::size_t kMaxCopyBytes = std::size_t{64} << 20;

// Names with a leading dot are passed over, and so is a bare ".zj", which has nothing before the
// suffix.
bool IsCopyName(const std::string& name) {
  return name.size() > kSuffix.size() && name.front() != '.' &&
         name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
}

}  // namespace

std::string Outbox::Keep(const std::string& name, std::string_view journal) const {
  std::error_code error;
  fs::create_directories(folder_, error);
  if (error) return folder_ + ": " + error.message();
  const std::string problem = kit::WriteFileReplacing(Path(name), journal);
  return problem.empty() ? "" : Path(name) + ": " + problem;
}

std::vector<std::string> Outbox::Names() const {
  std::vector<std::string> names;
  std::error_code error;
  // A folder not made yet sets the error, so the loop is skipped and the list is empty. An error
  // midway ends the walk with the names found so far.
  for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code typeError;
    if (IsCopyName(name) && it->is_regular_file(typeError)) names.push_back(name);
  }
  // The names start with a UTC time of fixed width, so the order of the text is the order of the
  // sessions.
  std::sort(names.begin(), names.end());
  return names;
}

kit::FileRead Outbox::Read(const std::string& name) const { return kit::ReadWholeFile(Path(name), kMaxCopyBytes); }

void Outbox::Remove(const std::string& name) const { ::unlink(Path(name).c_str()); }

std::string SessionCopyName() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  // The process number keeps apart two games started in the same second.
  return std::string(stamp) + "-" + std::to_string(::getpid()) + std::string(kSuffix);
}

}  // namespace zorbles::app
