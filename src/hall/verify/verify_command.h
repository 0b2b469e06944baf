#pragma once
// zorbles-hall --verify SUBMISSION [--pictures DIR]: prints the verdict as JSON and exits 0 when
// the hall would list the submission's entries, 1 when it would refuse it, 2 for a bad command.
// The hidden --verify-child FOLDER is the replay a verification runs in a child process.
#include <string_view>

namespace zorbles::hall {

inline constexpr std::string_view kVerifyOption = "--verify";
inline constexpr std::string_view kVerifyChildOption = "--verify-child";

// True when the command line holds either option, for the program's main to hand it on. The
// pictures are by default the `run` folder beside the program, as a build draws them.
bool IsVerifyCommand(int argc, char** argv);
int RunVerifyCommand(int argc, char** argv);

}  // namespace zorbles::hall
