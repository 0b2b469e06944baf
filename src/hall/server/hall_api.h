// The hall's HTTP answers: submissions, their state, the tables, the page, journals and removal.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "hall/server/day_seed.h"
#include "hall/server/rate_limit.h"
#include "hall/server/store.h"
#include "hall/server/verification_queue.h"

namespace httplib {
class Server;
}

namespace zorbles::hall {

struct HallService {
  Store& store;
  VerificationQueue& queue;
  RateLimit& rate;
  std::size_t maxBody;
  std::optional<std::string> adminToken;  // none: admin requests are refused
  bool behindProxy = false;
  bool playing = false;  // the game's page is served at /play/: the hall's page links to it
  // The clock that names the day and the draw of its seed; tests put in their own.
  std::function<std::chrono::system_clock::time_point()> now = std::chrono::system_clock::now;
  std::function<std::uint32_t()> drawSeed = DrawSeed;
};

void InstallHallRoutes(httplib::Server& server, HallService& service);

}  // namespace zorbles::hall
