// The verification command alone, as the hall's program runs it, for the tests of the replay side.
#include <cstdio>

#include "hall/verify/verify_command.h"

int main(int argc, char** argv) {
  if (!zorbles::hall::IsVerifyCommand(argc, argv)) {
    std::fputs("usage: zorbles-verify-tool --verify SUBMISSION [--pictures DIR]\n", stderr);
    return 2;
  }
  return zorbles::hall::RunVerifyCommand(argc, argv);
}
