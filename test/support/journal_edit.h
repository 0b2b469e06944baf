#pragma once
// A journal taken apart into its header and records and written again, changed on the way, with
// every checksum made anew: what a forger with the format at hand can do.
#include <functional>
#include <string>
#include <vector>

#include "platform/journal/journal_reader.h"
#include "platform/journal/journal_writer.h"

namespace testing_support {

inline std::string EncodeJournal(const kit::journal::Header& header, const std::vector<kit::journal::Record>& records) {
  std::string file;
  kit::journal::Writer writer(
      header, [&](std::string_view bytes) { file.append(bytes); },
      [&](std::int64_t offset, std::string_view bytes) {
        file.replace(static_cast<std::size_t>(offset), bytes.size(), bytes);
      });
  for (const kit::journal::Record& r : records) writer.Add(r);
  return file;
}

inline std::string EditJournal(const std::string& journal,
                               const std::function<void(kit::journal::Header&)>& header,
                               const std::function<void(std::vector<kit::journal::Record>&)>& records = {}) {
  kit::journal::Reader reader(journal);
  kit::journal::Header h = reader.header();
  std::vector<kit::journal::Record> all;
  while (const auto r = reader.Next()) all.push_back(*r);
  if (header) header(h);
  if (records) records(all);
  return EncodeJournal(h, all);
}

}  // namespace testing_support
