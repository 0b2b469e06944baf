// A watch plays in a folder of its own: what the watched runs write never reaches the player's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/watch_folder.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, so line ends can't blur a comparison. A file
// that won't open reads as an empty string, so a missing copy fails its check instead of throwing.
std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WatchFolderTest, TheWatchedRunsWritesStayInItsOwnFolder) {
  testing_support::ScratchFolder player{"watch-folder"};
  for (const char* file : {"intro.fil", "back.fil", "PEMLOGO.PCX", "ZORBLES.hi", "ZORBLES.pl", "notes.txt"})
    std::ofstream(file) << "the player's " << file;
  // This folder and notes.txt are the decoys: neither may turn up in the watch's folder.
  fs::create_directory("hall");
  fs::path watched;
  {
    // The block ends the WatchFolder's life before the last checks, which need the current folder
    // put back and the copy deleted; the path is kept outside to outlive it.
    zorbles::app::WatchFolder folder;
    watched = fs::current_path();
    EXPECT_NE(watched, player.path());
    for (const char* file : {"intro.fil", "back.fil", "PEMLOGO.PCX", "ZORBLES.hi", "ZORBLES.pl"})
      EXPECT_EQ(Read(file), std::string("the player's ") + file) << "the game finds " << file << " as it was";
    EXPECT_FALSE(fs::exists("notes.txt")) << "only what the game reads";
    EXPECT_FALSE(fs::exists("hall"));
    std::ofstream("ZORBLES.hi") << "the watched run's table";
    std::ofstream("ZORBLES.pl") << "WATCHED";
  }
  EXPECT_EQ(fs::current_path(), player.path());
  EXPECT_FALSE(fs::exists(watched)) << "the watch's folder is gone";
  EXPECT_EQ(Read("ZORBLES.hi"), "the player's ZORBLES.hi");
  EXPECT_EQ(Read("ZORBLES.pl"), "the player's ZORBLES.pl");
}

}  // namespace
