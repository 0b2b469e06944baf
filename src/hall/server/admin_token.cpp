/*
 * Takes the admin token from the named file, or else from the environment text, and checks its
 * length after trimming. A named file wins outright: if it cannot be read, that is an error and
 * the environment is not tried.
 */
#include "hall/server/admin_token.h"

#include "platform/files/files.h"

namespace zorbles::hall {

namespace {

constexpr std::size_t kMaxTokenFile = 4096;
constexpr std::size_t kShortestToken = 16;

std::string FirstLine(const std::string& text) {
  // Without a line break the find gives npos and substr keeps the whole text.
  std::string line = text.substr(0, text.find_first_of("\r\n"));
  const auto last = line.find_last_not_of(" \t");
  return last == std::string::npos ? std::string() : line.substr(0, last + 1);
}

}  // namespace

std::optional<std::string> LoadAdminToken(const std::optional<std::filesystem::path>& file,
                                          const char* environment) {
  std::string token;
  if (file) {
    const kit::FileRead read = kit::ReadWholeFile(file->string(), kMaxTokenFile);
    if (read.status != kit::ReadStatus::kOk) {
      throw AdminTokenError{"the admin token file " + file->string() + " cannot be read: " +
                            (read.reason.empty() ? "not a plain file of at most 4 KiB" : read.reason)};
    }
    token = FirstLine(read.bytes);
  } else if (environment && *environment) {
    // An empty variable counts as not set.
    token = FirstLine(environment);
  } else {
    return std::nullopt;
  }
  if (token.size() < kShortestToken) {
    throw AdminTokenError{"the admin token must be at least 16 characters"};
  }
  return token;
}

}  // namespace zorbles::hall
