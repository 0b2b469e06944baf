// zorbles-hall's command line and where its admin token comes from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hall/server/admin_token.h"
#include "hall/server/hall_options.h"
#include "support/scratch_folder.h"

namespace {

using namespace zorbles::hall;

TEST(HallOptionsTest, ValuesAndDefaults) {
  const HallOptions defaults = ParseHallOptions({});
  EXPECT_EQ(defaults.port, 8080);
  EXPECT_EQ(defaults.bind, "127.0.0.1");
  EXPECT_FALSE(defaults.pictures.has_value());
  EXPECT_FALSE(defaults.site.has_value());
  EXPECT_FALSE(defaults.behindProxy);
  const HallOptions given = ParseHallOptions({"--port", "18101", "--bind", "0.0.0.0", "--data", "d",
                                              "--pictures", "p", "--site", "s", "--rate", "5", "--queue", "7",
                                              "--workers", "3", "--max-body", "2048", "--behind-proxy"});
  EXPECT_EQ(given.port, 18101);
  EXPECT_EQ(given.bind, "0.0.0.0");
  EXPECT_EQ(given.data, "d");
  EXPECT_EQ(given.pictures, "p");
  EXPECT_EQ(given.site, "s");
  EXPECT_EQ(given.ratePerMinute, 5);
  EXPECT_EQ(given.queueBound, 7u);
  EXPECT_EQ(given.workers, 3);
  EXPECT_EQ(given.maxBody, 2048u);
  EXPECT_TRUE(given.behindProxy);
}

TEST(HallOptionsTest, ABadCommandLineSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const std::vector<Case> cases = {
      {{"--port"}, "--port needs a value"},
      {{"--port", "0"}, "--port takes a whole number from 1 to 65535"},
      {{"--port", "80x"}, "not \"80x\""},
      {{"--port", "99999"}, "from 1 to 65535"},
      {{"--rate", "-1"}, "--rate takes"},
      {{"--data", ""}, "--data needs a value"},
      {{"--max-body", "10"}, "--max-body takes a whole number from 1024"},
      {{"--verbose"}, "unknown option \"--verbose\""},
  };
  for (const auto& c : cases) {
    try {
      ParseHallOptions(c.args);
      ADD_FAILURE() << c.args[0] << " was taken";
    } catch (const HallOptionError& error) {
      EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
    }
  }
}

TEST(HallAdminTokenTest, FromAFileOrTheEnvironmentOrNone) {
  testing_support::ScratchFolder folder("hall-token");
  testing_support::ScratchFolder::Write("token", "0123456789abcdef-from-file  \r\nsecond line\n");
  testing_support::ScratchFolder::Write("short", "tiny\n");
  EXPECT_EQ(LoadAdminToken(std::nullopt, nullptr), std::nullopt);
  EXPECT_EQ(LoadAdminToken(std::nullopt, ""), std::nullopt);
  EXPECT_EQ(LoadAdminToken(std::nullopt, "0123456789abcdef-from-env"), "0123456789abcdef-from-env");
  EXPECT_EQ(LoadAdminToken(folder.path() / "token", "0123456789abcdef-from-env"),
            "0123456789abcdef-from-file")
      << "the file wins, its first line without the blanks after it";
  for (const char* bad : {"short", "missing", "."}) {
    EXPECT_THROW(LoadAdminToken(folder.path() / bad, nullptr), AdminTokenError) << bad;
  }
  EXPECT_THROW(LoadAdminToken(std::nullopt, "tiny"), AdminTokenError);
}

}  // namespace
