/*
 * Chooses the folder the game runs in, brings its copies of the shared pictures up to date and
 * makes it the current folder. The choice comes from the options, the environment and the
 * program's own location; an empty result means staying where the game was started. File names
 * given as options are made absolute first, since changing folder would alter their meaning.
 * Failures that would leave the game without its files are thrown as OptionError.
 */
#include "app/data_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/files/files.h"
#include "platform/pcx/pcx.h"
#include "shell/high_score_file.h"
#include "shell/player_file.h"

namespace zorbles::app {
namespace fs = std::filesystem;
namespace {

// The shared folder holds pictures and lists only; no picture can be larger than this.
constexpr std::size_t kMaxSharedFileBytes = kit::pcx::kMaxFileBytes;

// Copies one level only, without subfolders. Files found only in the target are left alone, but a
// copy that differs from the shared file is overwritten.
void Refresh(const fs::path& from, const fs::path& to) {
  std::error_code error;
  for (fs::directory_iterator entry(from, error), end; !error && entry != end; entry.increment(error)) {
    if (!entry->is_regular_file()) continue;
    const std::string source = entry->path().string();
    const kit::FileRead shared = kit::ReadWholeFile(source, kMaxSharedFileBytes);
    if (shared.status != kit::ReadStatus::kOk) throw OptionError{"cannot read " + source + ": " + shared.reason};
    const std::string target = (to / entry->path().filename()).string();
    const kit::FileRead copy = kit::ReadWholeFile(target, kMaxSharedFileBytes);
    // An equal copy is not written again; one that is absent, unreadable or over the size limit
    // falls through and is replaced.
    if (copy.status == kit::ReadStatus::kOk && copy.bytes == shared.bytes) continue;
    if (const std::string problem = kit::WriteFileReplacing(target, shared.bytes); !problem.empty())
      throw OptionError{"cannot write " + target + ": " + problem};
  }
  // A listing error also ends the loop, so it has to be told apart from a normal end here.
  if (error) throw OptionError{"cannot list " + from.string() + ": " + error.message()};
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

// The option wins even without shared pictures. Otherwise an XDG_DATA_HOME of "/data" gives
// "/data/zorbles", and an unset or relative one falls back to HOME.
std::string ChooseDataFolder(const DataFolderPlace& place) {
  if (!place.option.empty()) return place.option;
  if (place.sharedPictures.empty()) return "";
  // A relative XDG_DATA_HOME is to be ignored, as the base directory rules say.
  if (fs::path(place.xdgDataHome).is_absolute()) return (fs::path(place.xdgDataHome) / "zorbles").string();
  if (!place.home.empty()) return (fs::path(place.home) / ".local/share/zorbles").string();
  throw OptionError{"no folder for the player's files: HOME is not set (or give --data-dir)"};
}

std::string SharedPicturesFolder() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return "";
  // Resolves any ".." by text alone, without looking at the disk.
  const fs::path shared = (program.parent_path() / ZORBLES_SHARED_FROM_BIN).lexically_normal();
  return fs::is_directory(shared, error) ? shared.string() : "";
}

void EnterChosenFolder(Options& options) {
  const std::string shared = SharedPicturesFolder();
  const std::string folder =
      ChooseDataFolder({options.dataDir, shared, Environment("XDG_DATA_HOME"), Environment("HOME")});
  if (folder.empty()) return;
  // Must come before EnterDataFolder, while relative names still resolve against the starting
  // folder.
  for (std::string* path : {&options.script, &options.trace, &options.wav, &options.record, &options.replay, &options.watch}) {
    if (path->empty()) continue;
    std::error_code error;
    const fs::path absolute = fs::absolute(*path, error);
    // A relative name means nothing once the folder it was given in is gone.
    if (error) throw OptionError{"cannot find " + *path + ": the current folder is gone (" + error.message() + ")"};
    *path = absolute.string();
  }
  EnterDataFolder(folder, shared);
}

void RemoveAbandonedWrites() {
  kit::RemoveAbandonedTemporaries([](std::string_view target) {
    const auto endsWith = [&](std::string_view end) {
      // The size test comes first because the subtraction would wrap for a target shorter than the
      // ending.
      return target.size() >= end.size() && target.substr(target.size() - end.size()) == end;
    };
    return target == zorbles::kHighScoreFile || target == zorbles::kPlayerFile || endsWith(".png") ||
           endsWith(".ppm") || endsWith(".pcx") || endsWith(".fil");
  });
}

void EnterDataFolder(const std::string& folder, const std::string& sharedPictures) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) throw OptionError{"cannot make the data folder " + folder + ": " + error.message()};
  // Runs before the folder changes, so relative paths in either argument still hold.
  if (!sharedPictures.empty()) Refresh(sharedPictures, folder);
  fs::current_path(folder, error);
  if (error) throw OptionError{"cannot enter the data folder " + folder + ": " + error.message()};
}

}  // namespace zorbles::app
