// The hall's HTTP answers: submissions, their state, the tables, the page, journals and removal.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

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
};

void InstallHallRoutes(httplib::Server& server, HallService& service);

}  // namespace zorbles::hall
