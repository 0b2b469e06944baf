// zorbles-hall: the hall of fame of Space Zorble Skill Test.
#include <httplib.h>
#include <malloc.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "hall/server/admin_token.h"
#include "hall/server/hall_api.h"
#include "hall/server/hall_options.h"
#include "hall/server/hall_site.h"
#include "hall/server/pending_watch.h"
#include "hall/server/postgres_store.h"
#include "hall/server/sqlite_store.h"
#include "hall/server/verification_queue.h"
#include "hall/verify/verification.h"
#include "hall/verify/verify_command.h"

namespace {

using namespace zorbles::hall;

constexpr int kExitBadOption = 2;
constexpr int kExitFailed = 1;
constexpr std::size_t kRequestThreads = 64;
constexpr std::chrono::milliseconds kPendingLookInterval{500};

std::filesystem::path ThisProgram() { return std::filesystem::read_symlink("/proc/self/exe"); }

int Serve(const HallOptions& options) {
  std::error_code error;
  std::filesystem::create_directories(options.data, error);
  if (error) {
    std::fprintf(stderr, "zorbles-hall: cannot make the data folder %s: %s\n",
                 options.data.c_str(), error.message().c_str());
    return kExitFailed;
  }
  const auto adminToken = LoadAdminToken(options.adminTokenFile, std::getenv("ZORBLES_HALL_ADMIN_TOKEN"));

  VerifySetup setup;
  setup.program = ThisProgram();
  setup.pictures = options.pictures ? std::filesystem::absolute(*options.pictures)
                                    : setup.program.parent_path() / "run";
  // Replays against a wrong folder would refuse every journal as made with other pictures.
  if (!std::filesystem::is_regular_file(setup.pictures / "intro.fil", error)) {
    std::fprintf(stderr, "zorbles-hall: %s does not hold the game's pictures and lists (no intro.fil); "
                 "give --pictures\n", setup.pictures.c_str());
    return kExitBadOption;
  }
  const int workers = options.workers > 0
                          ? options.workers
                          : std::max(1, static_cast<int>(std::thread::hardware_concurrency() / 2));

  // SIGINT and SIGTERM are taken by one thread that stops the server; the others never see them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // A client that hangs up mid-answer is the server's to notice, not a reason to die.
  std::signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<Store> opened;
  if (options.database) {
    opened = std::make_unique<PostgresStore>(*options.database);
  } else {
    opened = std::make_unique<SqliteStore>(options.data / "hall.sqlite");
  }
  Store& store = *opened;
  VerificationQueue queue(
      store, [setup](std::string_view journal) { return VerifySubmission(journal, setup); },
      workers, options.queueBound);
  queue.Resume(store.PendingIds());
  // Other processes on the database take submissions too, and may die holding some.
  std::optional<PendingWatch> watch;
  if (options.database) watch.emplace(store, queue, kPendingLookInterval);
  RateLimit rate(options.ratePerMinute);
  HallService service{store, queue, rate, options.maxBody, adminToken, options.behindProxy};

  httplib::Server server;
  // A thread holds a client for as long as it keeps its connection open: enough for a burst of
  // clients, each thread mostly waiting on its socket or the disk.
  server.new_task_queue = [] { return new httplib::ThreadPool(kRequestThreads); };
  server.set_keep_alive_timeout(2);
  // The port again at once after a restart, but never shared with a second server (the library's
  // default also sets SO_REUSEPORT, which would split the clients between two halls).
  server.set_socket_options([](socket_t sock) {
    const int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  server.set_tcp_nodelay(true);  // answers are small: sent at once, not held for an ACK
  server.set_read_timeout(10, 0);
  server.set_write_timeout(10, 0);
  InstallHallRoutes(server, service);
  // A build's programs lie in build/PRESET, its web page in build/web/site.
  const std::filesystem::path site =
      (options.site ? std::filesystem::absolute(*options.site)
                    : setup.program.parent_path().parent_path() / "web" / "site").lexically_normal();
  service.playing = MountSite(server, site);
  if (!service.playing) {
    std::fprintf(stderr, "zorbles-hall: no web page in %s (build it with tools/web.sh, or give --site); "
                 "/play/ is off\n", site.c_str());
  }
  if (!server.bind_to_port(options.bind, options.port)) {
    std::fprintf(stderr, "zorbles-hall: cannot listen on %s port %d\n", options.bind.c_str(),
                 options.port);
    return kExitFailed;
  }
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    server.stop();
  });
  std::printf("zorbles-hall: serving on http://%s:%d/ (data %s, pictures %s, %d workers%s%s)\n",
              options.bind.c_str(), options.port,
              options.database ? "in PostgreSQL" : options.data.c_str(), setup.pictures.c_str(),
              workers, service.playing ? ", the game at /play/ from " : "", service.playing ? site.c_str() : "");
  std::fflush(stdout);
  server.listen_after_bind();
  if (stopper.joinable()) {
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Journals are megabytes each: taken straight from the system and given back when done, not
  // kept in the heaps of the many request threads.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  if (IsVerifyCommand(argc, argv)) return RunVerifyCommand(argc, argv);
  try {
    const HallOptions options = ParseHallOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::fputs(HallUsageText().c_str(), stdout);
      return 0;
    }
    return Serve(options);
  } catch (const HallOptionError& error) {
    std::fprintf(stderr, "zorbles-hall: %s\n", error.message.c_str());
    return kExitBadOption;
  } catch (const AdminTokenError& error) {
    std::fprintf(stderr, "zorbles-hall: %s\n", error.message.c_str());
    return kExitBadOption;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zorbles-hall: %s\n", error.what());
    return kExitFailed;
  }
}
