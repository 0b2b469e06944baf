#pragma once
// A run-time error of the program: it carries one stable error number and ends in the error trap.
#include <stdexcept>
#include <string>

namespace kit {

enum ErrorNumber : int {
  kIllegalFunctionCall = 5,
  kOutOfMemory = 7,
  kInternalError = 51,  // a failure the program did not foresee
  kBadFileNumber = 52,
  kFileNotFound = 53,
  kBadFileMode = 54,
  kDeviceIoError = 57,
  kInputPastEnd = 62,
  kPermissionDenied = 70,
  kPathFileAccessError = 75,  // a folder, device or pipe where a file was wanted
};

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

// Thrown to leave the program the orderly way; main turns it into the exit status.
struct ProgramExit {
  int status = 0;
};

}  // namespace kit
