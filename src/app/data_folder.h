#pragma once
// The folder the game plays in. Run from a build it is the current folder, which holds the
// pictures drawn there. An installed game keeps its pictures in a shared folder it cannot write
// to, so it plays in a folder of the player's own, filled with copies of the pictures at every
// start; the player's files in it are never touched by that, so scores survive an update.
#include <string>

#include "app/options.h"

namespace zorbles::app {

struct DataFolderPlace {
  std::string option;          // --data-dir, "" when not given
  std::string sharedPictures;  // the installed game's pictures, "" when run from a build
  std::string xdgDataHome, home;  // the environment's XDG_DATA_HOME and HOME, "" when unset
};

// The folder to play in, "" for the current folder. Throws OptionError when an installed game
// finds no home for the player's files.
std::string ChooseDataFolder(const DataFolderPlace& place);

// The installed game's pictures, found beside the running program, or "" when it runs from a build.
std::string SharedPicturesFolder();

// Chooses the folder and enters it; the files the options name keep the meaning they had in the
// folder the command was started in. Throws OptionError.
void EnterChosenFolder(Options& options);

// Removes what killed runs left in the current folder of the writes of the player's files, the
// screenshots and snapshots (PNG, PPM) and the picture copies (see kit::RemoveAbandonedTemporaries).
void RemoveAbandonedWrites();

// Makes the folder if need be, copies into it every shared picture and list it lacks or holds
// in another version, and makes it the current folder. Throws OptionError naming what failed.
void EnterDataFolder(const std::string& folder, const std::string& sharedPictures);

}  // namespace zorbles::app
