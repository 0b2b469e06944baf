// The game's web page served by the hall at /play/: each file with the type a browser needs,
// nothing outside the page's folder, and a hall that goes on without a page.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "hall/server/hall_site.h"
#include "support/scratch_folder.h"

namespace {

using namespace zorbles::hall;

// A real server listens on its own thread while the test body plays the browser, so requests pass
// through sockets and httplib's own path handling. A test writes its files, calls Serve once, then
// asks through Client().
class HallSiteTest : public ::testing::Test {
 protected:
  void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // The server starts even when the mount fails; the result tells the test which case it has. The
  // score route stands for the hall's other answers, which must work either way.
  bool Serve(const std::filesystem::path& site) {
    const bool mounted = MountSite(server_, site);
    server_.Get("/api/scores", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("{}", "application/json");
    });
    // Binding before the thread starts means port_ is set by the time a test builds a client from
    // it.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    return mounted;
  }
  // stop() makes listen_after_bind return, so the join can end. Destroying a std::thread that is
  // still joinable would terminate the whole test program.
  ~HallSiteTest() override {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  httplib::Client Client() { return httplib::Client("127.0.0.1", port_); }

  testing_support::ScratchFolder folder_{"hall-site"};
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
};

TEST_F(HallSiteTest, EachFileOfThePageHasItsType) {
  const auto site = folder_.path() / "site";
  struct Case {
    const char* file;
    const char* type;
  };
  const Case cases[] = {
      {"index.html", "text/html; charset=utf-8"},   {"zorbles.js", "text/javascript"},
      {"zorbles.wasm", "application/wasm"},         {"zorbles.data", "application/octet-stream"},
      {"manifest.webmanifest", "application/manifest+json"}, {"icon-192.png", "image/png"},
      {"service_worker.js", "text/javascript"},
  };
  // Each body names its own file, so a right status with another file's contents still fails.
  for (const Case& c : cases) Write(site / c.file, std::string("the file ") + c.file);
  ASSERT_TRUE(Serve(site));
  for (const Case& c : cases) {
    const auto res = Client().Get(std::string("/play/") + c.file);
    ASSERT_TRUE(res) << c.file;
    EXPECT_EQ(res->status, 200) << c.file;
    EXPECT_EQ(res->get_header_value("Content-Type"), c.type) << c.file;
    EXPECT_EQ(res->body, std::string("the file ") + c.file);
  }
  const auto page = Client().Get("/play/");
  EXPECT_EQ(page->body, "the file index.html") << "the folder's address is its page";
  // Without the slash the page's own relative addresses would miss its folder; the options go along.
  const auto bare = Client().Get("/play?--watch+/api/journals/ab");
  // httplib's client does not follow redirects unless told to, so the 301 itself arrives here.
  EXPECT_EQ(bare->status, 301);
  EXPECT_EQ(bare->get_header_value("Location"), "/play/?--watch+/api/journals/ab");
  EXPECT_EQ(Client().Get("/api/scores")->body, "{}") << "the hall's own answers are still there";
}

TEST_F(HallSiteTest, NothingOutsideThePagesFolderIsServed) {
  const auto site = folder_.path() / "site";
  Write(site / "index.html", "page");
  Write(folder_.path() / "hall.sqlite", "the database");
  ASSERT_TRUE(Serve(site));
  // One step up from site lies hall.sqlite, so each path except missing.js would reach the
  // database if its dots were followed, whether written plainly, as %2e, or beside a slash written
  // as %2f.
  for (const char* path : {"/play/../hall.sqlite", "/play/%2e%2e/hall.sqlite", "/play/..%2fhall.sqlite",
                           "/play/missing.js", "/play/./../site/../hall.sqlite"}) {
    httplib::Client client("127.0.0.1", port_);
    const auto res = client.Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
    EXPECT_EQ(res->body.find("the database"), std::string::npos) << path;
  }
}

TEST_F(HallSiteTest, AFolderWithoutAPageLeavesPlayOff) {
  Write(folder_.path() / "empty" / "notes.txt", "not a page");
  // This folder exists but holds no index.html, while the next one does not exist at all; both
  // must give false.
  EXPECT_FALSE(Serve(folder_.path() / "empty"));
  EXPECT_FALSE(MountSite(server_, folder_.path() / "missing"));
  EXPECT_EQ(Client().Get("/play/notes.txt")->status, 404);
  EXPECT_EQ(Client().Get("/api/scores")->status, 200);
}

}  // namespace
