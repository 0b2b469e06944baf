#pragma once
// A watch plays in a folder of its own: the watched runs write their table and name there, never
// over the player's own, and the folder goes when the watch ends.
#include <filesystem>

namespace zorbles::app {

class WatchFolder {
 public:
  // Copies the pictures, lists and score files of the current folder into a new temporary
  // folder and enters it. Throws OptionError when it cannot.
  WatchFolder();
  // Back in the folder it left; the temporary one is removed.
  ~WatchFolder();
  WatchFolder(const WatchFolder&) = delete;
  WatchFolder& operator=(const WatchFolder&) = delete;

 private:
  std::filesystem::path left_, own_;
};

}  // namespace zorbles::app
