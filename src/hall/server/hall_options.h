// The command line of zorbles-hall.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zorbles::hall {

struct HallOptions {
  int port = 8080;
  std::string bind = "127.0.0.1";
  std::filesystem::path data = "hall-data";
  // A postgresql:// address of a database hall processes share; none: SQLite in `data`.
  std::optional<std::string> database;
  std::optional<std::filesystem::path> pictures;  // none: the run folder beside the program
  std::optional<std::filesystem::path> site;  // the web page served at /play/; none: the web build's
  std::size_t maxBody = std::size_t{16} << 20;
  int ratePerMinute = 30;
  std::size_t queueBound = 1000;
  int workers = 0;  // 0: half the processors
  std::optional<std::filesystem::path> adminTokenFile;
  bool behindProxy = false;
  bool help = false;
};

struct HallOptionError {
  std::string message;
};

// Throws HallOptionError naming the option and what is wrong with it.
HallOptions ParseHallOptions(const std::vector<std::string>& args);
std::string HallUsageText();

}  // namespace zorbles::hall
