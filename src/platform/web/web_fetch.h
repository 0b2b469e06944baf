#pragma once
// A file from the page's own site, fetched while the browser has its turn.
#include <cstddef>
#include <string>

namespace kit {

struct Fetched {
  std::string bytes;
  std::string problem;  // empty when `bytes` is the whole file
};

// `address` is relative to the page or absolute on the page's own origin; any other origin, an
// answer other than 200, or more than `limit` bytes is refused with what went wrong.
Fetched FetchFromSite(const std::string& address, std::size_t limit);

}  // namespace kit
