// The token of admin requests: from a file or the environment given at start, never built in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zorbles::hall {

struct AdminTokenError {
  std::string message;
};

// The file's first line, else ZORBLES_HALL_ADMIN_TOKEN; none when neither is given (admin
// requests are then refused). Throws AdminTokenError for a file that cannot be used, or a token
// too short to resist guessing.
std::optional<std::string> LoadAdminToken(const std::optional<std::filesystem::path>& file,
                                          const char* environment);

}  // namespace zorbles::hall
