#pragma once
// --watch URL in the page: the journal fetched from the page's own site and played in the page as
// it was played, with its sound.
#include "app/options.h"

namespace zorbles::app {

// Runs the whole watch; returns the program's exit status.
int WatchInPage(const Options& options);

}  // namespace zorbles::app
