/*
 * Gives a watch a temporary working folder filled with copies of the files it may read, by
 * changing the current folder of the whole process, so relative paths lead there until the
 * destructor changes it back.
 */
#include "app/watch_folder.h"

#include <stdlib.h>

#include <cerrno>

#include <string>
#include <system_error>

#include "app/options.h"
#include "platform/journal/picture_digest.h"
#include "shell/high_score_file.h"
#include "shell/player_file.h"

namespace zorbles::app {
namespace fs = std::filesystem;

WatchFolder::WatchFolder() : left_(fs::current_path()) {
  // mkdtemp writes the name it chose over the X's, so it needs a string it can change.
  std::string name = (fs::temp_directory_path() / "zorbles-watch-XXXXXX").string();
  if (!::mkdtemp(name.data()))
    throw OptionError{"cannot make a folder to watch in: " + std::generic_category().message(errno)};
  own_ = name;
  std::error_code error;
  for (fs::directory_iterator entry(left_, error), end; !error && entry != end; entry.increment(error)) {
    const std::string file = entry->path().filename().string();
    // An older journal reads the score files from the folder, as when it was recorded here.
    const bool read = kit::journal::IsPictureFile(file) || file == kHighScoreFile || file == kPlayerFile;
    if (!entry->is_regular_file() || !read) continue;
    fs::copy_file(entry->path(), own_ / file, error);
    // Leaves before the loop's increment, which would overwrite the error.
    if (error) break;
  }
  if (!error) fs::current_path(own_, error);
  if (error) {
    fs::remove_all(own_, error);
    throw OptionError{"cannot fill a folder to watch in: " + error.message()};
  }
}

WatchFolder::~WatchFolder() {
  std::error_code error;
  // Leaves the folder before removing it.
  fs::current_path(left_, error);
  fs::remove_all(own_, error);
}

}  // namespace zorbles::app
