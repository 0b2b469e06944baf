// Stand-in of the verifier's header, used only until the verify library is built beside the server.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zorbles::hall {

// Declares the interface for checking a submitted journal: the journal text and a setup with
// folders and limits go in, and a Verdict with its entries comes out, which can also be written as
// JSON.
enum class Player { Person, Computer, Headless };

struct HallEntry {
  int run;
  std::string name;
  long score;
  std::string date;
  std::string time;
};

// Refused by default: a Verdict counts as accepted only once accepted is set.
struct Verdict {
  bool accepted = false;
  std::string reason;
  std::string session;
  Player player = Player::Person;
  std::string version;
  std::string seed;
  std::string startDay;
  std::vector<HallEntry> entries;
};

struct VerifyLimits {
  int cpuSeconds = 30;
  // 1 GiB; the journal limit below is 64 MiB.
  std::size_t memoryBytes = std::size_t{1} << 30;
  double virtualSeconds = 6 * 3600.0;
  std::size_t journalBytes = std::size_t{64} << 20;
};

struct VerifySetup {
  std::filesystem::path pictures;
  std::filesystem::path program;
  VerifyLimits limits;
};

Verdict VerifySubmission(std::string_view journal, const VerifySetup& setup);
std::vector<std::string> VerifiableVersions();
std::string VerdictJson(const Verdict&);

}  // namespace zorbles::hall
