/*
 * Prints each distinct notice once, remembering whole lines, so the same file with a different
 * reason is still told.
 */
#include "shell/save_notice.h"

#include <cstdio>
#include <set>

namespace zorbles {

void TellNotSaved(const std::string& what, const std::string& why) {
  static std::set<std::string> told;
  const std::string line = "zorbles: " + what + " is not saved: " + why + "\n";
  if (told.insert(line).second) std::fputs(line.c_str(), stderr);
}

}  // namespace zorbles
