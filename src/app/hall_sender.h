#pragma once
// One submission to the hall: the journal's bytes posted to URL/api/submissions with libcurl.
#include <atomic>
#include <string>
#include <string_view>

namespace zorbles::app {

struct HallAnswer {
  enum class Kind {
    kTaken,        // 202: committed; the copy can go
    kRefused,      // 400 or 413: this copy will never be taken
    kUnreachable,  // no answer, the hall busy (429, 503, other 5xx) or no hall at that address
  };
  Kind kind = Kind::kUnreachable;
  std::string reason;  // for the player: the hall's own reason, or what went wrong
};

// "" when the address can be sent to (http or https with a host), else why not.
std::string HallAddressProblem(const std::string& url);

// Gives up within a moment once `abandon` is set. Needs curl_global_init first (see HallClient).
HallAnswer PostSubmission(const std::string& url, std::string_view journal, const std::atomic<bool>& abandon);

}  // namespace zorbles::app
