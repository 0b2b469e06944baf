/*
 * Checks how the game picks the folder it plays in and how it gets that folder ready. The choice
 * is tested as a plain function of an option, a shared folder and two environment values. Entering
 * is tested on real files under a temporary root: it makes the folder, copies the shared pictures
 * in and changes the process's current folder, which is why the fixture has to put that back.
 */
#include "app/data_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using zorbles::app::ChooseDataFolder;
using zorbles::app::DataFolderPlace;
using zorbles::app::OptionError;

TEST(DataFolderChoice, FollowsTheOptionThenTheInstalledGamesPlace) {
  struct Case {
    const char* name;
    DataFolderPlace place;
    std::string folder;
  };
  const Case cases[] = {
      {"a build plays in the current folder", {"", "", "/x", "/home/p"}, ""},
      {"the option wins in a build", {"games", "", "", "/home/p"}, "games"},
      {"the option wins when installed", {"/tmp/z", "/usr/share/zorbles", "/x", "/home/p"}, "/tmp/z"},
      {"installed, XDG_DATA_HOME set", {"", "/usr/share/zorbles", "/data", "/home/p"}, "/data/zorbles"},
      {"installed, XDG_DATA_HOME unset", {"", "/usr/share/zorbles", "", "/home/p"}, "/home/p/.local/share/zorbles"},
      {"installed, a relative XDG_DATA_HOME is ignored", {"", "/usr/share/zorbles", "data", "/home/p"},
       "/home/p/.local/share/zorbles"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseDataFolder(c.place), c.folder) << c.name;
}

TEST(DataFolderChoice, AnInstalledGameWithoutAHomeSaysSo) {
  try {
    ChooseDataFolder({"", "/usr/share/zorbles", "", ""});
    // FAIL returns from the test at once, and the handler below takes OptionError alone.
    FAIL() << "no error";
  } catch (const OptionError& error) {
    EXPECT_NE(error.message.find("HOME"), std::string::npos) << error.message;
  }
  // Without a shared folder the game counts as a build, so a missing home is no error.
  EXPECT_EQ(ChooseDataFolder({"", "", "", ""}), "");
}

TEST(DataFolderChoice, ABuildHasNoSharedPictures) { EXPECT_EQ(zorbles::app::SharedPicturesFolder(), ""); }

class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_ = fs::current_path();
    // The process id keeps runs at the same time apart, and the removal clears what an earlier
    // process with the same id may have left.
    root_ = fs::temp_directory_path() / ("zorbles-data-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "shared");
    Write(root_ / "shared/intro.fil", "intro1.pcx\r\n");
    Write(root_ / "shared/intro1.pcx", "new picture");
  }
  void TearDown() override {
    // Step out of the tree before deleting it, or the process would be left standing in a folder
    // that is gone.
    fs::current_path(start_);
    fs::remove_all(root_);
  }
  // Binary mode keeps the \r\n of the list as it is. The stream is a temporary, so the file is
  // closed when the statement ends and can be read straight away.
  static void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void Enter(const fs::path& folder) { zorbles::app::EnterDataFolder(folder.string(), (root_ / "shared").string()); }

  fs::path start_, root_;
};

TEST_F(DataFolderTest, AFirstStartMakesTheFolderWithThePictures) {
  const fs::path player = root_ / "home/.local/share/zorbles";
  Enter(player);
  EXPECT_EQ(fs::current_path(), player);
  EXPECT_EQ(Read(player / "intro.fil"), "intro1.pcx\r\n");
  EXPECT_EQ(Read(player / "intro1.pcx"), "new picture");
}

TEST_F(DataFolderTest, AnUpdateRefreshesThePicturesAndLeavesThePlayersFiles) {
  const fs::path player = root_ / "player";
  fs::create_directories(player);
  Write(player / "intro1.pcx", "old picture");
  Write(player / "ZORBLES.hi", "scores");
  Write(player / "ZORBLES.pl", "name");
  Write(player / "zorbles-20260101-120000.png", "shot");
  Enter(player);
  EXPECT_EQ(Read(player / "intro1.pcx"), "new picture");
  EXPECT_EQ(Read(player / "intro.fil"), "intro1.pcx\r\n");
  EXPECT_EQ(Read(player / "ZORBLES.hi"), "scores");
  EXPECT_EQ(Read(player / "ZORBLES.pl"), "name");
  EXPECT_EQ(Read(player / "zorbles-20260101-120000.png"), "shot");
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(player)) ++entries;
  // The five are the two shared files, intro.fil and intro1.pcx, and the player's own three.
  EXPECT_EQ(entries, 5u) << "a temporary file is left behind";
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeOrFilledIsNamed) {
  Write(root_ / "taken", "a file");
  fs::create_directories(root_ / "blocked/intro1.pcx");  // a folder where a picture goes
  // Three ways to fail: the folder's name belongs to a file, its parent is a file, or a picture
  // cannot be put in place.
  for (const fs::path& folder : {root_ / "taken", root_ / "taken/sub", root_ / "blocked"}) {
    try {
      Enter(folder);
      ADD_FAILURE() << folder << " was entered";
    } catch (const OptionError& error) {
      EXPECT_NE(error.message.find(folder.string()), std::string::npos) << error.message;
    }
    // A failed entry must leave the current folder as it was, even when the folder itself exists,
    // as blocked does.
    EXPECT_EQ(fs::current_path(), start_);
  }
}

}  // namespace
