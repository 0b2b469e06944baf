#pragma once
// Before each run: the introduction on the first one, later the choice between the same test and
// the next once the test's best score has reached the pass mark.

namespace zorbles {

void ShowSeriesPanel();

}  // namespace zorbles
