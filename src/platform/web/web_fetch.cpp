#include "platform/web/web_fetch.h"

#include <cstdint>
#include <cstdlib>

extern "C" {
// web_watch.js: 1 with the file in `out` (its bytes and their count), 0 with what went wrong;
// either is the program's to free.
int zw_fetch(const char* address, double limit, std::uintptr_t* out);
}

namespace kit {

Fetched FetchFromSite(const std::string& address, std::size_t limit) {
  std::uintptr_t out[2] = {0, 0};
  const int fetched = zw_fetch(address.c_str(), static_cast<double>(limit), out);
  char* data = reinterpret_cast<char*>(out[0]);
  std::string text(data ? data : "", data ? out[1] : 0);
  std::free(data);
  Fetched result;
  if (fetched) result.bytes = std::move(text);
  else result.problem = text.empty() ? "it could not be fetched" : std::move(text);
  return result;
}

}  // namespace kit
