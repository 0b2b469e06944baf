#pragma once
// Which pictures there are, how each is drawn and how tall it is.
#include <vector>

namespace zorbles::art {

struct CatalogueEntry {
  const char* name;
  void (*draw)();
  int height;
};

const std::vector<CatalogueEntry>& Catalogue();

}  // namespace zorbles::art
