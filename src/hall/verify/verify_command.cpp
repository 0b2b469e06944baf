/*
 * Turns a command line into one of two runs: the replay of a folder in the child, or a
 * verification that reads a submission, has it judged and prints the verdict. The child's exact
 * form is tested first, so the option loop knows only the parent's options.
 */
#include "hall/verify/verify_command.h"

#include <cstdio>
#include <string>

#include "hall/verify/replay_child.h"
#include "hall/verify/verification.h"
#include "platform/files/files.h"

namespace zorbles::hall {
namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] = "usage: zorbles-hall --verify SUBMISSION [--pictures DIR]\n";

// The running program, for its own child.
fs::path ThisProgram() {
  // The error code keeps a failed lookup from throwing; the caller then gets an empty path.
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : self;
}

}  // namespace

bool IsVerifyCommand(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] == kVerifyOption || argv[i] == kVerifyChildOption) return true;
  return false;
}

int RunVerifyCommand(int argc, char** argv) {
  // With any other argument count, --verify-child falls through to the loop and ends in the usage
  // text.
  if (argc == 3 && argv[1] == kVerifyChildOption) return RunReplayChild(argv[2]);
  VerifySetup setup;
  setup.program = ThisProgram();
  // For /opt/z/zorbles-hall this gives /opt/z/run; an empty program path leaves the relative
  // folder run.
  setup.pictures = setup.program.parent_path() / "run";
  std::string submission;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A second --verify after a named submission is refused, while a repeated --pictures replaces
    // the earlier folder.
    if (arg == kVerifyOption && i + 1 < argc && submission.empty()) {
      submission = argv[++i];
    } else if (arg == "--pictures" && i + 1 < argc) {
      setup.pictures = argv[++i];
    } else {
      std::fputs(kUsage, stderr);
      return 2;
    }
  }
  // Reached by "--pictures --verify", where the loop takes --verify as the folder's name.
  if (submission.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  // One byte over the limit is enough to refuse the journal as too large.
  const kit::FileRead read = kit::ReadFilePrefix(submission, setup.limits.journalBytes + 1);
  if (read.status != kit::ReadStatus::kOk) {
    std::fprintf(stderr, "zorbles-hall: cannot read %s: %s\n", submission.c_str(), read.reason.c_str());
    return 2;
  }
  const Verdict verdict = VerifySubmission(read.bytes, setup);
  std::printf("%s\n", VerdictJson(verdict).c_str());
  return verdict.accepted ? 0 : 1;
}

}  // namespace zorbles::hall
