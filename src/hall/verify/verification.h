#pragma once
// Whether the hall may list a submission: the journal replayed headless in a child process under
// limits, against the hall's own pictures, and the entries its run ends put into the table.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zorbles::hall {

enum class Player { Person, Computer, Headless };  // who made the inputs, as the journal marks it

struct HallEntry {
  int run;           // 1-based number of the run end in the session that inserted this entry
  std::string name;  // as the program wrote it into ZORBLES.hi
  long score;        // the combined score the program wrote
  std::string date;  // MM-DD-YYYY, as written
  std::string time;  // HH:MM:SS, as written
};

struct Verdict {
  bool accepted = false;
  std::string reason;   // why refused (one line a player understands); empty when accepted
  std::string session;  // the recorded session's id (hex), the same in every later journal of the session
  Player player = Player::Person;
  std::string version;   // the program version that recorded it
  std::string seed;      // the session's seed as decimal text; empty when the game seeded from its clock
  std::string startDay;  // YYYY-MM-DD the session began, by the recorded clock
  std::vector<HallEntry> entries;  // only the entries that run ends of this session inserted, in run order
};

struct VerifyLimits {
  int cpuSeconds = 30;
  std::size_t memoryBytes = std::size_t{1} << 30;
  double virtualSeconds = 6 * 3600.0;  // of the session
  std::size_t journalBytes = std::size_t{64} << 20;
};

struct VerifySetup {
  std::filesystem::path pictures;  // folder of the game's pictures and lists to replay against
  std::filesystem::path program;   // the executable that replays in the child (zorbles-hall itself or zorbles)
  VerifyLimits limits;
};

// Replays the journal headless in a child process under the limits and says what the hall may list.
Verdict VerifySubmission(std::string_view journal, const VerifySetup& setup);
// The versions this build verifies (at least its own).
// "person", "computer" or "headless", as the hall's answers and the verdict name them.
const char* PlayerName(Player player);
std::vector<std::string> VerifiableVersions();
std::string VerdictJson(const Verdict&);  // nlohmann-json text, for --verify's output and the server

}  // namespace zorbles::hall
