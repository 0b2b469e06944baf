#pragma once
#include <string>

namespace zorbles {

// The switches *n (pass mark 0..100), =n (start test 1..6) and #n (chances 1..100), anywhere in
// the line; a value out of range or a marker at the end leaves the default.
void ParseCommandLine(const std::string& text);

}  // namespace zorbles
