/*
 * Checks how command-line arguments become Options: which combinations ParseOptions refuses and
 * with what exact message, and how accepted values are separated from the words meant for the
 * game. A refusal arrives as a thrown OptionError, which a helper turns into a plain string so
 * that a table can compare it.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zorbles::app::OptionError;
using zorbles::app::ParseOptions;

// The message ParseOptions throws for the arguments, or "" when it takes them.
std::string Refusal(const std::vector<std::string>& arguments) {
  try {
    ParseOptions(arguments);
    return "";
  } catch (const OptionError& error) {
    return error.message;
  }
}

TEST(OptionsTest, AnEmptyValueIsRefusedNotTakenAsNoneGiven) {
  struct Case {
    std::vector<std::string> arguments;
    const char* says;
  };
  // An empty value and a missing one get different messages: "--script" followed by an empty
  // argument ends in a quoted '', while a lone "--script" does not.
  const Case cases[] = {
      {{"--script", ""}, "--script needs a value, not ''"},
      {{"--replay="}, "--replay needs a value, not ''"},
      {{"--trace", ""}, "--trace needs a value, not ''"},
      {{"--wav", ""}, "--wav needs a value, not ''"},
      {{"--record", ""}, "--record needs a value, not ''"},
      {{"--start-time", ""}, "--start-time needs a value, not ''"},
      {{"--date="}, "--date needs a value, not ''"},
      {{"--seed", ""}, "--seed needs a whole number 0..4294967295, not ''"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--script"}, "--script needs a value"},
      {{"--daily"}, "--daily needs --hall URL, the hall that draws the day's seed"},
      {{"--daily", "--hall", "http://h", "--seed", "3"}, "--daily plays the hall's seed; leave out --seed"},
      {{"--daily", "--hall", "http://h", "--replay", "j"}, "--daily starts a new session; it cannot replay one"},
  };
  // The first argument labels a failing case, so no case may have an empty argument list.
  for (const Case& c : cases) EXPECT_EQ(Refusal(c.arguments), c.says) << c.arguments.front();
}

TEST(OptionsTest, ValuesAreTakenInEitherFormAndTheRestIsTheGamesLine) {
  const zorbles::app::Options o = ParseOptions(
      {"*20", "--script", "s.txt", "--trace=t.txt", "=3", "--start-time", "08:00:00", "--date=01-02-1994", "#5"});
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.trace, "t.txt");
  EXPECT_EQ(o.startTime, "08:00:00");
  EXPECT_EQ(o.date, "01-02-1994");
  // Words that are not options keep their order and are joined by single blanks; "=3" is one of
  // them although it holds an equals sign.
  EXPECT_EQ(o.commandLine, "*20 =3 #5");
}

}  // namespace
