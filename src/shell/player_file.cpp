/*
 * Remembers the last player's name between runs as the first line of a small text file, and
 * supplies PLAYER when no name can be had from it.
 */
#include "shell/player_file.h"

#include "platform/files/files.h"
#include "shell/save_notice.h"
#include "shell/text_util.h"

namespace zorbles {
namespace {

// Only line 1 matters; a name is at most 15 characters.
constexpr std::size_t kMostBytesRead = 4096;

}  // namespace

std::string PlayerFileText(const std::string& name) { return name + "\r\n\r\n"; }

std::string LastPlayerIn(std::string_view bytes) {
  // With no line end in the bytes, the search gives npos and substr takes them all.
  const std::string name = TrimText(std::string(bytes.substr(0, bytes.find_first_of("\r\n"))));
  return name.empty() ? "PLAYER" : name;
}

std::string ReadLastPlayer() {
  const kit::FileRead file = kit::ReadFilePrefix(kPlayerFile, kMostBytesRead);
  // A missing or unreadable file is treated like an empty one, not as an error.
  return LastPlayerIn(file.status == kit::ReadStatus::kOk ? file.bytes : "");
}

void SavePlayer(const std::string& name) {
  // An empty problem text means the write succeeded; a failure is only reported, and the game goes
  // on.
  if (const std::string problem = kit::WriteFileReplacing(kPlayerFile, PlayerFileText(name)); !problem.empty())
    TellNotSaved("the player's name", std::string(kPlayerFile) + ": " + problem);
}

}  // namespace zorbles
