#pragma once
// The copies of journals not yet taken by the hall, one file per session in the data folder's
// hall/outbox/. A later copy of a session replaces the earlier one, which it holds whole.
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace zorbles::app {

class Outbox {
 public:
  explicit Outbox(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }
  // Makes the folder if need be and writes the copy beside the old one; "" or the reason it failed.
  std::string Keep(const std::string& name, std::string_view journal) const;
  // The names of the copies waiting, oldest session first; anything but a plain file is left alone.
  std::vector<std::string> Names() const;
  kit::FileRead Read(const std::string& name) const;
  void Remove(const std::string& name) const;

 private:
  std::string Path(const std::string& name) const { return folder_ + "/" + name; }

  std::string folder_;
};

// The name of a session's copy: the moment it began and the process, "20261221-064308-4242.zj".
std::string SessionCopyName();

}  // namespace zorbles::app
