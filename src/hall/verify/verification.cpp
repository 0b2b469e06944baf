/*
 * Judges a submission by replaying its journal in a child process held to resource limits.
 * VerifySubmission takes the marks and a first opinion from ReadSubmission, prepares a
 * ReplayFolder, runs the child in it and reads the outcome file left there. That file decides
 * rather than the exit status: TakeOutcome turns it into entries, and ChildFailure explains the
 * status when the file cannot be read. Failures found along the way go through Refuse, which keeps
 * the marks and gives a reason.
 */
#include "hall/verify/verification.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "hall/verify/replay_child.h"
#include "hall/verify/submission_reader.h"
#include "hall/verify/verify_command.h"
#include "platform/files/files.h"
#include "platform/journal/picture_digest.h"

namespace zorbles::hall {
namespace {

namespace fs = std::filesystem;

// A journal's outcome is a few lines per run; anything larger is not the child's.
constexpr std::size_t kMostOutcomeBytes = std::size_t{4} << 20;
// What the child may write: its outcome, the table and the name file.
constexpr rlim_t kMostWrittenBytes = rlim_t{16} << 20;

// A folder of the replay's own: the journal, and links to the hall's pictures.
class ReplayFolder {
 public:
  // A failed mkdtemp or write is left in problem_, so the caller must ask for problem() before it
  // uses the folder.
  explicit ReplayFolder(std::string_view journal) {
    // mkdtemp fills in the six X in place and makes a new folder, so verifications running side by
    // side do not share files.
    std::string pattern = (fs::temp_directory_path() / "zorbles-verify-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      problem_ = std::string("cannot make the replay's folder: ") + std::strerror(errno);
      return;
    }
    path_ = pattern;
    if (const std::string problem = kit::WriteFileReplacing((path_ / kSubmissionFile).string(), journal);
        !problem.empty())
      problem_ = "cannot keep the journal for its replay: " + problem;
  }
  ~ReplayFolder() {
    // The error code keeps the destructor from throwing. remove_all deletes the links themselves,
    // not the pictures they point to.
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still used it.
  ReplayFolder(const ReplayFolder&) = delete;
  ReplayFolder& operator=(const ReplayFolder&) = delete;

  void LinkPictures(const fs::path& pictures) {
    std::error_code error;
    // Absolute, because a relative link target would be looked up from the replay's folder instead
    // of the hall's working directory.
    const fs::path from = fs::absolute(pictures, error);
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
      if (!kit::journal::IsPictureFile(it->path().filename().string())) continue;
      // Kept apart from error, so one failed link does not end the loop; the problem is still
      // reported, the last one standing.
      std::error_code linkError;
      fs::create_symlink(it->path(), path_ / it->path().filename(), linkError);
      if (linkError) problem_ = "cannot link the pictures for the replay: " + linkError.message();
    }
    if (error) problem_ = "cannot read the pictures folder " + pictures.string() + ": " + error.message();
  }

  const std::string& problem() const { return problem_; }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
  std::string problem_;
};

void Limit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit limit{soft, hard};
  ::setrlimit(resource, &limit);
}

// Runs the child and returns its wait status, or -1 when it could not be started.
int RunChild(const VerifySetup& setup, const fs::path& folder) {
  // All strings and the argument list are built before the fork: allocating in the child could
  // wait forever on a lock that another thread held at that moment.
  const std::string program = setup.program.string(), dir = folder.string(),
                    errors = (folder / kErrorFile).string();
  const std::string option(kVerifyChildOption);
  char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option.c_str()),
                        const_cast<char*>(dir.c_str()), nullptr};
  // At least 1 second. With a limit of 60 the processor limit strikes at 60 s, and the alarm below
  // rings after 130 s of real time.
  const auto cpu = static_cast<rlim_t>(std::max(setup.limits.cpuSeconds, 1));
  [[maybe_unused]] const auto memory = static_cast<rlim_t>(setup.limits.memoryBytes);
  // Only calls that are safe after a fork of a program with threads, up to the exec.
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    // SIGXCPU comes at the soft limit and SIGKILL at the hard one a second later, which is why
    // ChildFailure reads both as too much processor time.
    Limit(RLIMIT_CPU, cpu, cpu + 1);
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizers reserve far more address space than they use.
    Limit(RLIMIT_AS, memory, memory);
#endif
    // Holds for each file by itself, not for their sum.
    Limit(RLIMIT_FSIZE, kMostWrittenBytes, kMostWrittenBytes);
    Limit(RLIMIT_CORE, 0, 0);
    // A child stuck without using the processor ends too.
    ::alarm(static_cast<unsigned>(2 * cpu + 10));
    // The copies dup2 makes do not carry O_CLOEXEC, so the child's standard streams stay open over
    // the exec while these two descriptors close.
    const int out = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out >= 0) ::dup2(out, STDOUT_FILENO);
    if (err >= 0) ::dup2(err, STDERR_FILENO);
    ::execv(program.c_str(), argv);
    ::_exit(127);
  }
  int status = 0;
  // A signal to the hall can interrupt the wait; trying again keeps the child from being left
  // unreaped.
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

std::string ChildFailure(int status, const VerifyLimits& limits) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    if (signal == SIGXCPU || signal == SIGKILL)
      return "the replay took more than the hall's " + std::to_string(limits.cpuSeconds) + " s of processor time";
    if (signal == SIGALRM) return "the replay took longer than the hall waits";
    return "the replay failed (signal " + std::to_string(signal) + "), perhaps out of the hall's memory";
  }
  // 127 is the status RunChild's child exits with when execv returns.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "the hall could not start its replay";
  return "the replay ended without an outcome";
}

// Clears the entries too, since TakeOutcome may have added some before a later one threw.
void Refuse(Verdict& verdict, std::string reason) {
  verdict.accepted = false;
  verdict.reason = std::move(reason);
  verdict.entries.clear();
}

// The try covers the whole body: text that is not JSON, a missing stop or entries, or a value of
// the wrong type all end in the refusal at the bottom.
void TakeOutcome(Verdict& verdict, const std::string& text) try {
  const nlohmann::json outcome = nlohmann::json::parse(text);
  if (outcome.contains("failure")) return Refuse(verdict, "the replay could not start: " + outcome.value("failure", ""));
  const nlohmann::json& stop = outcome.at("stop");
  const std::string message = stop.value("message", "");
  // A stop marked cutShort does not refuse the run; the entries reached up to there are accepted.
  // Only a message without that mark counts as a mismatch.
  if (!message.empty() && !stop.value("cutShort", false)) {
    char at[32];
    std::snprintf(at, sizeof at, "%.3f", stop.value("seconds", 0.0));
    return Refuse(verdict, "the replay went out of step with the journal " + std::string(at) +
                               " s into the session: " + message);
  }
  verdict.accepted = true;
  for (const nlohmann::json& e : outcome.at("entries"))
    verdict.entries.push_back({e.value("run", 0), e.value("name", ""), e.value("score", 0L), e.value("date", ""),
                               e.value("time", "")});
} catch (const nlohmann::json::exception&) {
  Refuse(verdict, "the replay ended without an outcome");
}

}  // namespace

const char* PlayerName(Player player) {
  switch (player) {
    case Player::Computer: return "computer";
    case Player::Headless: return "headless";
    case Player::Person: break;
  }
  return "person";
}

// ReadSubmission calls front() on this list for its message, so it must hold at least one version.
std::vector<std::string> VerifiableVersions() { return {ZORBLES_VERSION}; }

Verdict VerifySubmission(std::string_view journal, const VerifySetup& setup) {
  const SubmissionCheck check = ReadSubmission(journal, setup.limits, kit::journal::PicturesDigest(setup.pictures));
  Verdict verdict = check.marks;
  if (!check.reason.empty()) {
    Refuse(verdict, check.reason);
    return verdict;
  }
  // The folder is removed when this object goes out of scope, so the outcome has to be read before
  // the function returns.
  ReplayFolder folder(journal);
  if (folder.problem().empty()) folder.LinkPictures(setup.pictures);
  if (!folder.problem().empty()) {
    Refuse(verdict, folder.problem());
    return verdict;
  }
  const int status = RunChild(setup, folder.path());
  if (status < 0) {
    Refuse(verdict, "the hall could not start its replay");
    return verdict;
  }
  // Read whatever the status was: a child that wrote its outcome and then ended badly is still
  // judged by it.
  const kit::FileRead outcome = kit::ReadWholeFile((folder.path() / kOutcomeFile).string(), kMostOutcomeBytes);
  if (outcome.status != kit::ReadStatus::kOk)
    Refuse(verdict, ChildFailure(status, setup.limits));
  else
    TakeOutcome(verdict, outcome.bytes);
  return verdict;
}

std::string VerdictJson(const Verdict& v) {
  // Made an array from the start, so a verdict without entries gives [] and not null.
  nlohmann::json entries = nlohmann::json::array();
  for (const HallEntry& e : v.entries)
    entries.push_back({{"run", e.run}, {"name", e.name}, {"score", e.score}, {"date", e.date}, {"time", e.time}});
  const nlohmann::json json = {{"accepted", v.accepted}, {"reason", v.reason},     {"session", v.session},
                               {"player", PlayerName(v.player)}, {"version", v.version}, {"seed", v.seed},
                               {"startDay", v.startDay}, {"entries", entries}};
  return json.dump();
}

}  // namespace zorbles::hall
