// zorbles-art-tool OUTDIR: writes every picture and picture list into OUTDIR.
// zorbles-art-tool --contact-sheet FILE.png: all pictures side by side, for a person to look at.
// zorbles-art-tool --icon FILE.png [SIDE]: the program's icon, SIDE pixels square (128 unless told).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "artwork.h"

int main(int argc, char** argv) {
  const std::string usage = "usage: zorbles-art-tool OUTDIR | --contact-sheet FILE.png | --icon FILE.png [SIDE]\n";
  const bool icon = argc >= 3 && std::string(argv[1]) == "--icon";
  if ((argc == 3 && std::string(argv[1]) == "--contact-sheet") || (icon && argc <= 4)) {
    const int side = argc == 4 ? std::atoi(argv[3]) : 128;
    if (side < 16 || side > 1024) {
      std::fputs(usage.c_str(), stderr);
      return 2;
    }
    std::string error;
    if (!(icon ? zorbles::art::WriteIcon(argv[2], side, error) : zorbles::art::WriteContactSheet(argv[2], error))) {
      std::fprintf(stderr, "zorbles-art-tool: %s\n", error.c_str());
      return 1;
    }
    return 0;
  }
  if (argc != 2 || std::string(argv[1]).starts_with("-")) {
    std::fputs(usage.c_str(), stderr);
    return 2;
  }
  std::string error;
  if (!zorbles::art::WriteArtwork(argv[1], error)) {
    std::fprintf(stderr, "zorbles-art-tool: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
