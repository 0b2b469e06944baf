// The day's challenge asked of a stand-in hall: the answers that give a seed and those that do
// not, each with a line the player can read.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>

#include "app/hall_daily.h"
#include "app/options.h"

namespace {

using zorbles::app::FetchDailyChallenge;
using zorbles::app::OptionError;

class StandInDailyHall {
 public:
  StandInDailyHall(int status, std::string body) {
    server_.Get("/api/daily", [status, body](const httplib::Request&, httplib::Response& res) {
      res.status = status;
      res.set_content(body, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // A stop before the listening starts would be missed.
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~StandInDailyHall() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

std::string ProblemOf(const std::string& url) {
  try {
    FetchDailyChallenge(url);
  } catch (const OptionError& error) {
    return error.message;
  }
  return "";
}

TEST(HallDaily, TakesTheDaysSeedFromTheHall) {
  StandInDailyHall hall(200, R"({"day":"2026-12-21","seed":4294967295})");
  const auto challenge = FetchDailyChallenge(hall.url() + "/");
  EXPECT_EQ(challenge.day, "2026-12-21");
  EXPECT_EQ(challenge.seed, 4294967295u);
}

TEST(HallDaily, AnythingButADayAndASeedIsToldInALine) {
  struct Case {
    int status;
    std::string body;
    std::string problem;
  };
  const Case cases[] = {
      {500, R"({"error":"the hall failed to answer"})", "it answered HTTP status 500"},
      {200, "<html>a router's page</html>", "not a day and a seed"},
      {200, R"({"day":"2026-12-21","seed":4294967296})", "not a day and a seed"},
      {200, R"({"day":"2026-12-21","seed":-1})", "not a day and a seed"},
      {200, R"({"day":"2026-12-21","seed":"12"})", "not a day and a seed"},
      {200, R"({"day":"12-21-2026","seed":12})", "not a day and a seed"},
      {200, R"({"seed":12})", "not a day and a seed"},
      {200, std::string(10000, ' ') + "{}", "no daily challenge"},  // longer than any answer
  };
  for (const Case& c : cases) {
    StandInDailyHall hall(c.status, c.body);
    const std::string problem = ProblemOf(hall.url());
    EXPECT_NE(problem.find("no daily challenge from the hall at " + hall.url()), std::string::npos)
        << problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.body << ": " << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos);
  }
}

TEST(HallDaily, NoHallOrNoAddressIsToldInALine) {
  std::string url;
  {
    StandInDailyHall gone(200, "{}");
    url = gone.url();
  }
  EXPECT_NE(ProblemOf(url).find("no daily challenge from the hall at " + url), std::string::npos);
  EXPECT_NE(ProblemOf("ftp://hall.example").find("needs http:// or https://"), std::string::npos);
}

}  // namespace
