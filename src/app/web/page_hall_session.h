#pragma once
// The page's session for the hall it came from: recorded around the web host, the journal in the
// page's memory only, and the journal as it stands handed to the page after every run end that
// wrote the table, as a window's session with --hall sends it.
#include <memory>

#include "app/options.h"
#include "platform/kit/host.h"

namespace zorbles::app {

class PageHallSession {
 public:
  PageHallSession() = default;
  // Takes the listener away: no copy is sent once the game has ended.
  ~PageHallSession();
  PageHallSession(const PageHallSession&) = delete;
  PageHallSession& operator=(const PageHallSession&) = delete;

  // The web host, recorded when the page may be a hall's; else as it is.
  std::unique_ptr<kit::Host> Record(std::unique_ptr<kit::Host> webHost, const Options& options);
};

}  // namespace zorbles::app
