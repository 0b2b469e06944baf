// The hall client against a stand-in hall in the test process: what it posts, how it reads the
// answers, and what the outbox keeps when the hall is down, refuses or the disk fails.
#include <gtest/gtest.h>
#include <httplib.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <sys/resource.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/hall_client.h"
#include "app/hall_outbox.h"
#include "app/hall_sender.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using zorbles::app::HallAnswer;
using zorbles::app::HallClient;
using zorbles::app::HallSetup;
using zorbles::app::Outbox;
using testing_support::ScratchFolder;

// Answers every POST /api/submissions with the status and body it is set to and keeps what came.
class StandInHall {
 public:
  StandInHall() {
    server_.Post("/api/submissions", [this](const httplib::Request& request, httplib::Response& response) {
      std::unique_lock lock(mutex_);
      bodies_.push_back(request.body);
      contentTypes_.push_back(request.get_header_value("Content-Type"));
      expects_.push_back(request.get_header_value("Expect"));
      held_.wait(lock, [this] { return !holding_; });
      const auto answer = answerFor_ ? answerFor_(request.body) : std::pair{status_, body_};
      response.status = answer.first;
      response.set_content(answer.second, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~StandInHall() {
    Release();
    server_.stop();
    thread_.join();
  }

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  void Answer(int status, std::string body) {
    const std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  void AnswerBy(std::function<std::pair<int, std::string>(const std::string&)> answer) {
    const std::lock_guard lock(mutex_);
    answerFor_ = std::move(answer);
  }
  // Keeps every request waiting until released: a hall that takes its time.
  void Hold() {
    const std::lock_guard lock(mutex_);
    holding_ = true;
  }
  void Release() {
    const std::lock_guard lock(mutex_);
    holding_ = false;
    held_.notify_all();
  }
  std::vector<std::string> bodies() {
    const std::lock_guard lock(mutex_);
    return bodies_;
  }
  std::vector<std::string> contentTypes() {
    const std::lock_guard lock(mutex_);
    return contentTypes_;
  }
  std::vector<std::string> expects() {
    const std::lock_guard lock(mutex_);
    return expects_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable held_;
  bool holding_ = false;
  int status_ = 202;
  std::string body_ = R"({"id":"1","status":"pending"})";
  std::function<std::pair<int, std::string>(const std::string&)> answerFor_;
  std::vector<std::string> bodies_, contentTypes_, expects_;
};

// A port nothing listens on: one the system just gave and took back.
std::string ClosedUrl() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
  ::close(fd);
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

// Journals are binary: the bytes must arrive exactly, zeros included.
const std::string kJournal = std::string("ZJ\0\x01session one", 15) + std::string(3000, '\xfe');

TEST(HallSender, ReadsEveryAnswerOfTheHall) {
  struct Case {
    int status;
    std::string body;
    HallAnswer::Kind kind;
    std::string reason;
  };
  const Case cases[] = {
      {202, R"({"id":"7","status":"pending"})", HallAnswer::Kind::kTaken, ""},
      {400, R"({"error":"not a journal"})", HallAnswer::Kind::kRefused, "not a journal"},
      {413, R"({"error":"the journal is larger than 64 MiB"})", HallAnswer::Kind::kRefused,
       "the journal is larger than 64 MiB"},
      {400, "<html>bad</html>", HallAnswer::Kind::kRefused, "HTTP status 400"},
      {429, R"({"error":"too many submissions from your address"})", HallAnswer::Kind::kUnreachable,
       "too many submissions from your address"},
      {503, R"({"error":"the queue is full"})", HallAnswer::Kind::kUnreachable, "the queue is full"},
      {500, "", HallAnswer::Kind::kUnreachable, "HTTP status 500"},
      // Not a hall: a copy is never dropped on the word of some other server.
      {200, "ok", HallAnswer::Kind::kUnreachable, "it answered HTTP status 200"},
      {404, "", HallAnswer::Kind::kUnreachable, "it answered HTTP status 404"},
  };
  StandInHall hall;
  const std::atomic<bool> never{false};
  for (const Case& c : cases) {
    hall.Answer(c.status, c.body);
    const HallAnswer answer = zorbles::app::PostSubmission(hall.url() + "/", kJournal, never);
    EXPECT_EQ(answer.kind, c.kind) << c.status << " " << c.body;
    EXPECT_EQ(answer.reason, c.reason) << c.status << " " << c.body;
  }
  const std::vector<std::string> bodies = hall.bodies();
  ASSERT_EQ(bodies.size(), std::size(cases));
  EXPECT_EQ(bodies.front(), kJournal);
  EXPECT_EQ(hall.contentTypes().front(), "application/octet-stream");
}

// A hall that does not answer "Expect: 100-continue" would hold every large copy for a second.
TEST(HallSender, ALargeJournalGoesAtOnce) {
  StandInHall hall;
  const std::string journal(3 << 20, 'j');
  const std::atomic<bool> never{false};
  EXPECT_EQ(zorbles::app::PostSubmission(hall.url(), journal, never).kind, HallAnswer::Kind::kTaken);
  EXPECT_EQ(hall.bodies(), std::vector<std::string>{journal});
  EXPECT_EQ(hall.expects(), std::vector<std::string>{""});
}

TEST(HallSender, NoHallListeningIsUnreachable) {
  const std::atomic<bool> never{false};
  const HallAnswer answer = zorbles::app::PostSubmission(ClosedUrl(), kJournal, never);
  EXPECT_EQ(answer.kind, HallAnswer::Kind::kUnreachable);
  EXPECT_FALSE(answer.reason.empty());
}

TEST(HallSender, TakesOnlyWebAddressesWithAHost) {
  const std::pair<std::string, bool> cases[] = {
      {"http://127.0.0.1:8080", true},  {"https://hall.example.org/zorbles", true},
      {"http://[::1]:8080/", true},     {"ftp://hall.example.org", false},
      {"file:///etc/passwd", false},    {"127.0.0.1:8080", false},
      {"http://", false},               {"hall", false},
  };
  for (const auto& [url, good] : cases)
    EXPECT_EQ(zorbles::app::HallAddressProblem(url).empty(), good) << url << ": " << zorbles::app::HallAddressProblem(url);
}

class OutboxTest : public ::testing::Test {
 protected:
  ScratchFolder folder_{"outbox"};
  Outbox outbox_{"hall/outbox"};
};

TEST_F(OutboxTest, KeepsOneCopyASessionAndListsThemOldestFirst) {
  EXPECT_EQ(outbox_.Keep("20261221-070000-2.zj", "later session"), "");
  EXPECT_EQ(outbox_.Keep("20261221-060000-9.zj", "first copy"), "");
  EXPECT_EQ(outbox_.Keep("20261221-060000-9.zj", "longer second copy"), "");
  EXPECT_EQ(outbox_.Names(), (std::vector<std::string>{"20261221-060000-9.zj", "20261221-070000-2.zj"}));
  EXPECT_EQ(outbox_.Read("20261221-060000-9.zj").bytes, "longer second copy");
  outbox_.Remove("20261221-060000-9.zj");
  EXPECT_EQ(outbox_.Names(), std::vector<std::string>{"20261221-070000-2.zj"});
}

TEST_F(OutboxTest, DamageIsLeftAloneOrSaidNeverFatal) {
  fs::create_directories("hall/outbox/20261221-060000-1.zj");  // a folder where a copy would be
  ScratchFolder::Write("hall/outbox/20261221-060000-2.zj", "ZJ\x01 cut o");  // cut off: sent as it is
  ScratchFolder::Write("hall/outbox/.20261221-060000-3.zj.Xa81kq", "half a write");
  ScratchFolder::Write("hall/outbox/notes.txt", "not ours");
  EXPECT_EQ(outbox_.Names(), std::vector<std::string>{"20261221-060000-2.zj"});
  EXPECT_EQ(outbox_.Read("20261221-060000-2.zj").bytes, "ZJ\x01 cut o");
  EXPECT_NE(outbox_.Keep("20261221-060000-1.zj", "copy"), "");
  EXPECT_TRUE(fs::is_directory("hall/outbox/20261221-060000-1.zj"));

  const Outbox blocked{"blocked/outbox"};
  ScratchFolder::Write("blocked", "a file where the hall folder would be");
  EXPECT_EQ(blocked.Names(), std::vector<std::string>{});
  EXPECT_NE(blocked.Keep("20261221-060000-4.zj", "copy"), "");
}

TEST_F(OutboxTest, AFullDiskKeepsTheOldCopyWhole) {
  ASSERT_EQ(outbox_.Keep("20261221-060000-1.zj", "first copy"), "");
  // A file size limit makes writes fail as a full disk does.
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 1000;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const std::string problem = outbox_.Keep("20261221-060000-1.zj", std::string(5000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_NE(problem, "");
  EXPECT_EQ(outbox_.Read("20261221-060000-1.zj").bytes, "first copy");
  EXPECT_EQ(outbox_.Names(), std::vector<std::string>{"20261221-060000-1.zj"});
}

TEST(OutboxNames, ASessionsCopyIsNamedByItsStartAndProcess) {
  const std::string name = zorbles::app::SessionCopyName();
  EXPECT_TRUE(name.ends_with("-" + std::to_string(::getpid()) + ".zj")) << name;
  EXPECT_EQ(name[8], '-') << name;
}

class HallClientTest : public ::testing::Test {
 protected:
  HallSetup SetupFor(const std::string& url) {
    HallSetup setup;
    setup.url = url;
    setup.outbox = "hall/outbox";
    setup.tell = [this](const std::string& line) {
      const std::lock_guard lock(mutex_);
      told_.push_back(line);
    };
    return setup;
  }
  std::vector<std::string> told() {
    const std::lock_guard lock(mutex_);
    return told_;
  }

  ScratchFolder folder_{"hall-client"};
  Outbox outbox_{"hall/outbox"};
  std::mutex mutex_;
  std::vector<std::string> told_;
};

TEST_F(HallClientTest, SendsWhatTheOutboxHeldThenEachSessionsLatestCopy) {
  ASSERT_EQ(outbox_.Keep("20261220-100000-1.zj", "yesterday"), "");
  ASSERT_EQ(outbox_.Keep("20261220-200000-1.zj", "last night"), "");
  StandInHall hall;
  {
    HallClient client(SetupFor(hall.url()));
    client.Send("20261221-060000-5.zj", "after run 1");
    client.Send("20261221-060000-5.zj", "after run 1 and run 2");
  }
  const std::vector<std::string> bodies = hall.bodies();
  ASSERT_GE(bodies.size(), 3u);
  EXPECT_EQ(bodies[0], "yesterday");
  EXPECT_EQ(bodies[1], "last night");
  EXPECT_EQ(bodies.back(), "after run 1 and run 2");
  EXPECT_EQ(outbox_.Names(), std::vector<std::string>{});
  EXPECT_EQ(told(), std::vector<std::string>{});
}

TEST_F(HallClientTest, AHallThatIsDownIsSaidOnceAndTheNextStartSends) {
  {
    HallClient client(SetupFor(ClosedUrl()));
    client.Send("20261221-060000-5.zj", "after run 1");
    client.Send("20261221-060000-6.zj", "another session");
  }
  EXPECT_EQ(outbox_.Names(), (std::vector<std::string>{"20261221-060000-5.zj", "20261221-060000-6.zj"}));
  ASSERT_EQ(told().size(), 1u);
  EXPECT_NE(told()[0].find("cannot take scores now"), std::string::npos) << told()[0];
  EXPECT_NE(told()[0].find("hall/outbox"), std::string::npos) << told()[0];

  StandInHall hall;
  { HallClient client(SetupFor(hall.url())); }
  EXPECT_EQ(hall.bodies(), (std::vector<std::string>{"after run 1", "another session"}));
  EXPECT_EQ(outbox_.Names(), std::vector<std::string>{});
  EXPECT_EQ(told().size(), 1u);
}

TEST_F(HallClientTest, ARefusedCopyIsDroppedAndSaidOnceTheOthersStillGo) {
  ASSERT_EQ(outbox_.Keep("20261220-100000-1.zj", "garbage"), "");
  ASSERT_EQ(outbox_.Keep("20261220-110000-1.zj", "more garbage"), "");
  ASSERT_EQ(outbox_.Keep("20261220-120000-1.zj", "a journal"), "");
  StandInHall hall;
  hall.AnswerBy([](const std::string& body) {
    return body.ends_with("garbage") ? std::pair{400, std::string(R"({"error":"not a journal"})")}
                                     : std::pair{202, std::string(R"({"id":"3","status":"pending"})")};
  });
  { HallClient client(SetupFor(hall.url())); }
  EXPECT_EQ(hall.bodies().size(), 3u);
  EXPECT_EQ(outbox_.Names(), std::vector<std::string>{});
  ASSERT_EQ(told().size(), 1u);
  EXPECT_NE(told()[0].find("refused the scores: not a journal"), std::string::npos) << told()[0];
}

TEST_F(HallClientTest, ACopyThatCannotBeKeptIsStillSent) {
  ScratchFolder::Write("hall", "a file where the folder would be");
  StandInHall hall;
  {
    HallClient client(SetupFor(hall.url()));
    client.Send("20261221-060000-5.zj", "after run 1");
  }
  EXPECT_EQ(hall.bodies(), std::vector<std::string>{"after run 1"});
  ASSERT_EQ(told().size(), 1u);
  EXPECT_NE(told()[0].find("cannot keep a copy"), std::string::npos) << told()[0];
}

TEST_F(HallClientTest, LeavingWaitsOnlyAMomentForASlowHallAndKeepsTheCopy) {
  StandInHall hall;
  hall.Hold();
  {
    HallSetup setup = SetupFor(hall.url());
    setup.exitWait = std::chrono::milliseconds(50);
    HallClient client(std::move(setup));
    client.Send("20261221-060000-5.zj", "after run 1");
  }
  // The client is gone while the hall still holds the request.
  EXPECT_EQ(outbox_.Names(), std::vector<std::string>{"20261221-060000-5.zj"});
  ASSERT_EQ(told().size(), 1u);
  EXPECT_NE(told()[0].find("did not answer before the game ended; they wait in hall/outbox"), std::string::npos)
      << told()[0];
}

}  // namespace
