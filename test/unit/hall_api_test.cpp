// The hall's HTTP answers on a loopback port, with a stand-in verifier: limits and their reasons,
// the same journal twice, the tables and the page, journals and admin removal.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <sstream>
#include <thread>

#include "hall/server/hall_api.h"
#include "hall/server/sqlite_store.h"
#include "support/scratch_folder.h"

namespace {

using namespace zorbles::hall;
using nlohmann::json;

constexpr const char* kToken = "a-token-of-some-length";

// The stand-in reads its verdict from the journal's text:
// "ZORBLJ <player> <session> <name> <score> [<seed>]", or "ZORBLJ refuse <reason>".
Verdict StandInVerdict(std::string_view journal) {
  std::istringstream words{std::string(journal.substr(7))};
  std::string player;
  words >> player;
  Verdict verdict;
  if (player == "refuse") {
    std::getline(words >> std::ws, verdict.reason);
    return verdict;
  }
  verdict.accepted = true;
  verdict.player = player == "computer" ? Player::Computer : Player::Person;
  std::string name;
  long score = 0;
  words >> verdict.session >> name >> score >> verdict.seed;
  verdict.entries = {{1, name, score, "12-21-2026", "10:00:00"}};
  return verdict;
}

struct HallSettings {
  std::size_t maxBody = 4096;
  int ratePerMinute = 1000;
  std::size_t queueBound = 100;
  bool withToken = true;
  bool playing = false;  // the game's page is served beside the hall
  // The hall's own clock and random draw unless given.
  std::function<std::chrono::system_clock::time_point()> now = {};
  std::function<std::uint32_t()> drawSeed = {};
};

class HallApiTest : public ::testing::Test {
 protected:
  void Start(HallSettings settings = {}, Verifier verifier = StandInVerdict) {
    store_ = std::make_unique<SqliteStore>(folder_.path() / "hall.sqlite");
    queue_ = std::make_unique<VerificationQueue>(*store_, std::move(verifier), 2, settings.queueBound);
    rate_ = std::make_unique<RateLimit>(settings.ratePerMinute);
    service_ = std::make_unique<HallService>(
        HallService{*store_, *queue_, *rate_, settings.maxBody,
                    settings.withToken ? std::optional<std::string>(kToken) : std::nullopt, false});
    service_->playing = settings.playing;
    if (settings.now) service_->now = settings.now;
    if (settings.drawSeed) service_->drawSeed = settings.drawSeed;
    server_ = std::make_unique<httplib::Server>();
    InstallHallRoutes(*server_, *service_);
    // Listening from here on: a request made before the thread accepts waits in the backlog.
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
  }
  // Stops the hall and forgets its database, for a fresh Start.
  void Stop() {
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    service_.reset();
    queue_.reset();
    store_.reset();
    std::filesystem::remove_all(folder_.path());
    std::filesystem::create_directories(folder_.path());
  }
  ~HallApiTest() override { Stop(); }

  httplib::Client Client() { return httplib::Client("127.0.0.1", port_); }
  httplib::Result Post(const std::string& body) {
    return Client().Post("/api/submissions", body, "application/octet-stream");
  }
  // Posts and waits for the verdict; returns the submission's id.
  std::string Submit(const std::string& body) {
    auto res = Post(body);
    EXPECT_EQ(res->status, 202) << res->body;
    queue_->WaitUntilIdle();
    return json::parse(res->body)["id"];
  }
  json Get(const std::string& path, int status = 200) {
    auto res = Client().Get(path);
    EXPECT_EQ(res->status, status) << path << ": " << res->body;
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    return json::parse(res->body);
  }

  testing_support::ScratchFolder folder_{"hall-api"};
  std::unique_ptr<SqliteStore> store_;
  std::unique_ptr<VerificationQueue> queue_;
  std::unique_ptr<RateLimit> rate_;
  std::unique_ptr<HallService> service_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
};

TEST_F(HallApiTest, ASubmissionIsPendingThenSettled) {
  std::promise<void> gate;
  std::shared_future<void> open = gate.get_future().share();
  Start({}, [open](std::string_view journal) { open.wait(); return StandInVerdict(journal); });
  auto res = Post("ZORBLJ person 0a1 ANN 321");
  ASSERT_EQ(res->status, 202);
  const json answer = json::parse(res->body);
  EXPECT_EQ(answer["status"], "pending");
  const std::string id = answer["id"];
  EXPECT_EQ(Get("/api/submissions/" + id)["status"], "pending");
  gate.set_value();
  queue_->WaitUntilIdle();
  const json settled = Get("/api/submissions/" + id);
  EXPECT_EQ(settled["status"], "accepted");
  EXPECT_EQ(settled["reason"], "");
  ASSERT_EQ(settled["entries"].size(), 1u);
  EXPECT_EQ(settled["entries"][0]["name"], "ANN");
  EXPECT_EQ(settled["entries"][0]["score"], 321);
  EXPECT_EQ(settled["entries"][0]["run"], 1);
  EXPECT_EQ(settled["entries"][0]["date"], "12-21-2026");
  EXPECT_EQ(settled["entries"][0]["time"], "10:00:00");
}

TEST_F(HallApiTest, ARefusalSaysWhy) {
  Start();
  const std::string id = Submit("ZORBLJ refuse this version of the game is not verified here; update");
  const json state = Get("/api/submissions/" + id);
  EXPECT_EQ(state["status"], "refused");
  EXPECT_EQ(state["reason"], "this version of the game is not verified here; update");
  EXPECT_TRUE(state["entries"].empty());
  EXPECT_TRUE(Get("/api/scores")["entries"].empty());
}

TEST_F(HallApiTest, RequestsBeyondTheLimitsAreRefusedWithAReason) {
  struct Case {
    const char* what;
    HallSettings settings;
    std::string body;
    int posts;  // the last one is the one checked
    int status;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"not a journal", {}, "GIF89a...", 1, 400, "not a journal"},
      {"empty", {}, "", 1, 400, "not a journal"},
      {"too large", {}, "ZORBLJ " + std::string(5000, 'x'), 1, 413, "larger than the hall takes"},
      {"a flood", {.ratePerMinute = 3}, "ZORBLJ person 0b BOB 1", 4, 429, "too many requests"},
      {"a full queue", {.queueBound = 1}, "", 2, 503, "too many submissions to verify"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Stop();
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    Start(c.settings, [open](std::string_view journal) { open.wait(); return StandInVerdict(journal); });
    for (int i = 0; i + 1 < c.posts; ++i) {
      Post(c.status == 503 ? "ZORBLJ person s" + std::to_string(i) + " X 1" : c.body);
    }
    auto res = Post(c.status == 503 ? "ZORBLJ person last X 1" : c.body);
    EXPECT_EQ(res->status, c.status) << res->body;
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
    EXPECT_NE(json::parse(res->body)["error"].get<std::string>().find(c.reason), std::string::npos)
        << res->body;
    gate.set_value();
    queue_->WaitUntilIdle();
    EXPECT_LE(store_->PendingIds().size() + store_->Scores({}).size(), static_cast<std::size_t>(c.posts - 1))
        << "a refused request stores nothing";
  }
}

TEST_F(HallApiTest, ABodyInChunksIsHeldToTheSizeToo) {
  Start();
  const auto inChunks = [&](std::size_t size) {
    auto sent = std::make_shared<std::size_t>(0);
    return Client().Post(
        "/api/submissions",
        [sent, size](std::size_t, httplib::DataSink& sink) {
          const std::string chunk = *sent == 0 ? "ZORBLJ person 17 ANN 1" : std::string(1000, ' ');
          sink.write(chunk.data(), chunk.size());
          *sent += chunk.size();
          if (*sent >= size) sink.done();
          return true;
        },
        "application/octet-stream");
  };
  auto large = inChunks(10000);
  ASSERT_TRUE(large);
  EXPECT_EQ(large->status, 413) << large->body;
  EXPECT_TRUE(store_->PendingIds().empty());
  auto small = inChunks(3000);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->status, 202) << small->body;
}

TEST_F(HallApiTest, AJournalSentAsAFormIsToldWhy) {
  Start();
  auto res = Client().Post("/api/submissions", "ZORBLJ person 16 ANN 1", "application/x-www-form-urlencoded");
  EXPECT_EQ(res->status, 415);
  EXPECT_NE(res->body.find("application/octet-stream"), std::string::npos) << res->body;
  EXPECT_TRUE(store_->PendingIds().empty());
}

TEST_F(HallApiTest, AnAddressOverItsRateStillReadsTheTable) {
  Start({.ratePerMinute = 1});
  EXPECT_EQ(Post("ZORBLJ person 0c CAT 5")->status, 202);
  EXPECT_EQ(Post("ZORBLJ person 0d DOG 6")->status, 429);
  EXPECT_EQ(Client().Get("/api/scores")->status, 200);
  EXPECT_EQ(Client().Get("/")->status, 200);
}

TEST_F(HallApiTest, TheSameJournalTwiceListsItsEntryOnce) {
  Start();
  const std::string first = Submit("ZORBLJ person 0e ANN 500");
  const std::string again = Submit("ZORBLJ person 0e ANN 500");
  EXPECT_EQ(first, again);
  // A different journal claiming the same session and run lists nothing new either.
  const std::string other = Submit("ZORBLJ person 0e EVE 900");
  EXPECT_NE(other, first);
  const json table = Get("/api/scores");
  ASSERT_EQ(table["entries"].size(), 1u);
  EXPECT_EQ(table["entries"][0]["name"], "ANN");
  EXPECT_EQ(table["entries"][0]["rank"], 1);
  EXPECT_EQ(table["entries"][0]["submission"], first);
}

TEST_F(HallApiTest, ARefusedJournalSentAgainIsVerifiedAgain) {
  // The first verification fails for the hall's own reasons, the second goes through.
  auto attempts = std::make_shared<std::atomic<int>>(0);
  Start({}, [attempts](std::string_view journal) {
    if ((*attempts)++ == 0) return StandInVerdict("ZORBLJ refuse the hall could not start its replay");
    return StandInVerdict(journal);
  });
  const std::string first = Submit("ZORBLJ person 1a ANN 640");
  EXPECT_EQ(Get("/api/submissions/" + first)["status"], "refused");
  auto again = Post("ZORBLJ person 1a ANN 640");
  ASSERT_EQ(again->status, 202);
  EXPECT_EQ(json::parse(again->body)["id"], first);
  EXPECT_EQ(json::parse(again->body)["status"], "pending");
  queue_->WaitUntilIdle();
  EXPECT_EQ(Get("/api/submissions/" + first)["status"], "accepted");
  EXPECT_EQ(Get("/api/scores")["entries"].size(), 1u);
  Submit("ZORBLJ person 1a ANN 640");
  EXPECT_EQ(attempts->load(), 2) << "an accepted journal is not verified again";
}

TEST_F(HallApiTest, TheComputersTableIsApartAndFiltersAreChecked) {
  Start();
  Submit("ZORBLJ person 0f ANN 500");
  Submit("ZORBLJ computer 10 ROBOT 800");
  EXPECT_EQ(Get("/api/scores")["entries"].size(), 1u);
  const json machines = Get("/api/scores?player=computer");
  ASSERT_EQ(machines["entries"].size(), 1u);
  EXPECT_EQ(machines["entries"][0]["name"], "ROBOT");
  EXPECT_EQ(machines["entries"][0]["player"], "computer");
  EXPECT_EQ(Get("/api/scores?name=ann&day=2026-12-21")["entries"].size(), 1u);
  EXPECT_EQ(Get("/api/scores?day=2026-12-20")["entries"].size(), 0u);
  for (const char* bad : {"/api/scores?day=21-12-2026", "/api/scores?player=robots",
                          "/api/scores?day=2026-12-21%27%20OR%201=1", "/api/scores?daily=today"}) {
    EXPECT_TRUE(Get(bad, 400).contains("error")) << bad;
  }
  EXPECT_TRUE(Get("/api/submissions/0123456789abcdef01234567", 404).contains("error"));
}

// A clock the test moves, read by the hall's threads.
class DailyClock {
 public:
  void Set(std::chrono::sys_seconds when) { seconds_ = when.time_since_epoch().count(); }
  std::chrono::system_clock::time_point operator()() const {
    return std::chrono::system_clock::time_point(std::chrono::seconds(seconds_.load()));
  }

 private:
  std::atomic<long long> seconds_ = 0;
};

std::chrono::sys_seconds At(int day, int hour, int minute, int second) {
  using namespace std::chrono;
  return sys_days{year{2026} / December / day} + hours{hour} + minutes{minute} + seconds{second};
}

TEST_F(HallApiTest, TheDailySeedHoldsForTheWholeUtcDay) {
  DailyClock clock;
  std::atomic<int> draws = 0;
  Start({.now = [&clock] { return clock(); },
         .drawSeed = [&draws] { return static_cast<std::uint32_t>(1000 + ++draws); }});
  struct Case {
    std::chrono::sys_seconds when;
    const char* day;
    std::uint32_t seed;
  };
  const std::vector<Case> cases = {
      {At(21, 0, 0, 0), "2026-12-21", 1001},
      {At(21, 12, 30, 0), "2026-12-21", 1001},
      {At(21, 23, 59, 59), "2026-12-21", 1001},
      {At(22, 0, 0, 0), "2026-12-22", 1002},
      {At(21, 18, 0, 0), "2026-12-21", 1001},  // a clock set back finds the day's seed kept
  };
  for (const auto& c : cases) {
    clock.Set(c.when);
    const json daily = Get("/api/daily");
    EXPECT_EQ(daily, (json{{"day", c.day}, {"seed", c.seed}})) << c.day;
  }
  EXPECT_EQ(draws, 2) << "one draw for each day";
}

TEST_F(HallApiTest, DailySeedsAreDrawnNotCounted) {
  // Two halls of their own: the seeds of one day do not follow from each other.
  Start();
  const json first = Get("/api/daily");
  Stop();
  Start();
  const json second = Get("/api/daily");
  EXPECT_EQ(first["day"], second["day"]);
  EXPECT_NE(first["seed"], second["seed"]);
}

TEST_F(HallApiTest, TheDaysTableListsOnlyJournalsOfTheDaysSeed) {
  DailyClock clock;
  clock.Set(At(21, 9, 0, 0));
  Start({.now = [&clock] { return clock(); }, .drawSeed = [] { return 4242u; }});
  EXPECT_EQ(Get("/api/daily")["seed"], 4242);
  Submit("ZORBLJ person d1 ANN 300 4242");
  Submit("ZORBLJ person d2 BOB 900 99");
  Submit("ZORBLJ person d3 CAT 100");
  Submit("ZORBLJ computer d4 ROBOT 800 4242");
  const json day = Get("/api/scores?daily=2026-12-21");
  EXPECT_EQ(day["daily"], "2026-12-21");
  ASSERT_EQ(day["entries"].size(), 1u);
  EXPECT_EQ(day["entries"][0]["name"], "ANN");
  EXPECT_EQ(day["entries"][0]["rank"], 1);
  EXPECT_EQ(Get("/api/scores?daily=2026-12-21&player=computer")["entries"].size(), 1u);
  EXPECT_EQ(Get("/api/scores?daily=2026-12-22")["entries"].size(), 0u) << "a day not yet drawn";
  EXPECT_EQ(Get("/api/scores")["entries"].size(), 3u) << "the all-time table keeps them all";
  const std::string page = Client().Get("/")->body;
  const auto times = [&page](const std::string& name) {
    int count = 0;
    for (auto at = page.find(">" + name + "<"); at != std::string::npos; at = page.find(">" + name + "<", at + 1)) ++count;
    return count;
  };
  EXPECT_NE(page.find("Today's challenge, 2026-12-21"), std::string::npos);
  EXPECT_EQ(times("ANN"), 2) << "in both tables";
  EXPECT_EQ(times("BOB"), 1) << "in the all-time table only";
}

TEST_F(HallApiTest, ThePageShowsTheTableWithNamesEscapedAndNoScripts) {
  Start();
  Submit("ZORBLJ person 11 <script>alert(1)</script> 700");
  Submit("ZORBLJ computer 12 R&D 300");
  auto page = Client().Get("/");
  ASSERT_EQ(page->status, 200);
  EXPECT_EQ(page->get_header_value("Content-Type"), "text/html; charset=utf-8");
  EXPECT_NE(page->get_header_value("Content-Security-Policy").find("default-src 'none'"), std::string::npos);
  EXPECT_EQ(page->body.find("<script"), std::string::npos);
  EXPECT_NE(page->body.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page->body.find(">700<"), std::string::npos);
  EXPECT_EQ(page->body.find("R&amp;D"), std::string::npos) << "the computer's entry is on its own page";
  auto machines = Client().Get("/?player=computer&name=%22%3E%3Cb%3E");
  EXPECT_EQ(machines->body.find("\"><b>"), std::string::npos) << "a filter is shown escaped too";
  EXPECT_NE(machines->body.find("href=\"/api/scores?player=computer&amp;name=%22%3E%3Cb%3E\""),
            std::string::npos)
      << "the page links to the same table as JSON";
  EXPECT_NE(Client().Get("/?player=computer")->body.find("R&amp;D"), std::string::npos);
  EXPECT_EQ(Client().Get("/?day=yesterday")->status, 400);
}

TEST_F(HallApiTest, WithTheGameServedThePageLinksToItAndEachRunToItsWatch) {
  DailyClock clock;
  clock.Set(At(21, 9, 0, 0));
  for (const bool playing : {true, false}) {
    Start({.playing = playing, .now = [&clock] { return clock(); }, .drawSeed = [] { return 7u; }});
    Get("/api/daily");
    const std::string id = Submit("ZORBLJ person w1 ANN 300 7");
    const std::string page = Client().Get("/")->body;
    const std::string watch = "<a href=\"/play/?--watch+/api/journals/" + id + "\">watch</a>";
    const auto times = [&page](const std::string& text) {
      int count = 0;
      for (auto at = page.find(text); at != std::string::npos; at = page.find(text, at + 1)) ++count;
      return count;
    };
    EXPECT_EQ(times(watch), playing ? 2 : 0) << "in the all-time table and the day's, when the game is there";
    EXPECT_EQ(times("<a href=\"/play/\">play</a>"), playing ? 1 : 0);
    EXPECT_EQ(times("<a href=\"/api/journals/" + id + "\">journal</a>"), 2) << "the journal itself either way";
    // The hall's own page runs nothing; the game's page runs its scripts and program, from here only.
    EXPECT_EQ(Client().Get("/")->get_header_value("Content-Security-Policy").find("script-src"), std::string::npos);
    EXPECT_NE(Client().Get("/play/index.html")->get_header_value("Content-Security-Policy").find("script-src 'self'"),
              std::string::npos);
    Stop();
  }
}

TEST_F(HallApiTest, AListedRunsJournalIsThereWhole) {
  Start();
  const std::string journal = "ZORBLJ person 13 ANN 10";
  const std::string id = Submit(journal);
  auto res = Client().Get("/api/journals/" + id);
  ASSERT_EQ(res->status, 200);
  EXPECT_EQ(res->body, journal);
  EXPECT_EQ(res->get_header_value("Content-Type"), "application/octet-stream");
  const std::string refused = Submit("ZORBLJ refuse damaged");
  EXPECT_EQ(Client().Get("/api/journals/" + refused)->status, 404);
}

TEST_F(HallApiTest, RemovingAnEntryNeedsTheAdminToken) {
  Start();
  Submit("ZORBLJ person 14 CHEAT 999");
  struct Case {
    const char* what;
    httplib::Headers headers;
    int status;
  };
  const std::vector<Case> cases = {
      {"no token", {}, 401},
      {"a wrong token", {{"Authorization", "Bearer a-token-of-some-lengtH"}}, 401},
      {"a prefix of the token", {{"Authorization", "Bearer a-token"}}, 401},
      {"the token, not as a bearer", {{"Authorization", kToken}}, 401},
      {"the token", {{"Authorization", std::string("Bearer ") + kToken}}, 200},
      {"the token again", {{"Authorization", std::string("Bearer ") + kToken}}, 404},
  };
  for (const auto& c : cases) {
    auto res = Client().Delete("/api/entries/14/1", c.headers);
    EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
    if (c.status == 200) {
      EXPECT_TRUE(Get("/api/scores")["entries"].empty());
    }
  }
}

TEST_F(HallApiTest, WithoutATokenAdminRequestsAreOff) {
  Start({.withToken = false});
  Submit("ZORBLJ person 15 ANN 1");
  auto res = Client().Delete("/api/entries/15/1", {{"Authorization", "Bearer "}});
  EXPECT_EQ(res->status, 403);
  EXPECT_EQ(Get("/api/scores")["entries"].size(), 1u);
}

}  // namespace
