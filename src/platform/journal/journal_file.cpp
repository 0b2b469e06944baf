#include "platform/journal/journal_file.h"

namespace kit::journal {
namespace {

constexpr std::size_t kDrainBytes = std::size_t{64} << 10;

}  // namespace

void JournalFile::Append(std::string_view bytes) {
  waiting_.append(bytes);
  if (waiting_.size() >= kDrainBytes) Drain();
}

void JournalFile::Patch(std::int64_t offset, std::string_view bytes) {
  const std::int64_t end = offset + static_cast<std::int64_t>(bytes.size());
  // The part already in the file is written there, the rest changed where it waits.
  if (offset < drained_) {
    const std::int64_t inFile = std::min(end, drained_) - offset;
    file_.WriteAt(offset, bytes.substr(0, static_cast<std::size_t>(inFile)));
    bytes.remove_prefix(static_cast<std::size_t>(inFile));
    offset = drained_;
  }
  if (!bytes.empty()) waiting_.replace(static_cast<std::size_t>(offset - drained_), bytes.size(), bytes);
}

bool JournalFile::Drain() {
  if (!waiting_.empty()) {
    file_.Write(waiting_);
    drained_ += static_cast<std::int64_t>(waiting_.size());
    waiting_.clear();
  }
  return file_.ok();
}

bool JournalFile::Sync() { return Drain() && file_.Sync(); }

}  // namespace kit::journal
