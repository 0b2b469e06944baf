/*
 * Gathers appended bytes in waiting_ and hands them to the file in pieces of 64 KiB or more, while
 * patches go to changed_ for offsets below drained_ and straight into waiting_ for the rest.
 */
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
  // Bytes already in the file change there at the next drain, the rest where they wait.
  for (; offset < drained_ && offset < end; ++offset, bytes.remove_prefix(1)) changed_[offset] = bytes.front();
  // With drained_ at 100, a 4-byte patch at 98 leaves two bytes in changed_ and replaces two from
  // index 0 here.
  if (!bytes.empty()) waiting_.replace(static_cast<std::size_t>(offset - drained_), bytes.size(), bytes);
}

bool JournalFile::Drain() {
  for (const auto& [offset, byte] : changed_) file_.WriteAt(offset, std::string_view(&byte, 1));
  changed_.clear();
  if (!waiting_.empty()) {
    file_.Write(waiting_);
    drained_ += static_cast<std::int64_t>(waiting_.size());
    waiting_.clear();
  }
  return file_.ok();
}

bool JournalFile::Sync() { return Drain() && file_.Sync(); }

}  // namespace kit::journal
