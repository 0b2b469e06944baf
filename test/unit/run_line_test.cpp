// The trace's first line names what the run depends on besides its input.
#include "app/run_line.h"

#include <gtest/gtest.h>

namespace {

TEST(RunLineTest, NamesTheSeedOrTheClockAndTheStartToTheSecond) {
  struct Case {
    std::optional<std::uint32_t> seed;
    kit::CalendarStart start;
    const char* line;
  };
  const Case cases[] = {
      {5, {1994, 6, 15, 10LL * 3600 * 1'000'000}, "seed 5 date 06-15-1994 time 10:00:00"},
      {std::nullopt, {2026, 12, 1, 0}, "seed clock date 12-01-2026 time 00:00:00"},
      {4294967295u, {2001, 1, 31, 86'399'999'999}, "seed 4294967295 date 01-31-2001 time 23:59:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(zorbles::app::RunLineText(c.seed, c.start), c.line);
}

}  // namespace
