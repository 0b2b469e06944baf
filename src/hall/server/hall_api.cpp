/*
 * Answers the hall's HTTP requests out of the store, the queue and the settings held in
 * HallService. InstallHallRoutes registers everything: a check before routing that limits POST and
 * DELETE, the handlers, and the headers added to answers afterwards. A new journal is stored, its
 * id is queued for verification, and the client asks for the outcome by that id. Submit reserves a
 * queue place before it changes the store, and must then either use the place with Push or give it
 * back with Release. The lambdas hold the service by reference, so it must outlive the server.
 */
#include "hall/server/hall_api.h"

#include <httplib.h>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <regex>

#include <nlohmann/json.hpp>

#include "hall/server/digest.h"
#include "hall/server/hall_page.h"
#include "hall/server/hall_site.h"
#include "hall/server/scores_json.h"

namespace zorbles::hall {

namespace {

constexpr std::string_view kJournalMagic = "ZORBLJ";
constexpr std::size_t kLongestName = 64;

void Json(httplib::Response& res, int status, const std::string& body) {
  res.status = status;
  res.set_content(body, "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& reason) {
  Json(res, status, ErrorJson(reason));
}

// The client as the hall sees it; behind a proxy, the address the proxy added last.
std::string ClientAddress(const httplib::Request& req, bool behindProxy) {
  // Without a proxy the header is merely the client's own word, so it is ignored.
  if (behindProxy && req.has_header("X-Forwarded-For")) {
    const std::string forwarded = req.get_header_value("X-Forwarded-For");
    // What stands before the last comma came in with the request: "a, b" gives "b".
    const auto comma = forwarded.rfind(',');
    std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    // If the entry is all blanks the find gives npos, erase empties it, and the connection's own
    // address is used.
    last.erase(0, last.find_first_not_of(' '));
    if (!last.empty()) return last;
  }
  return req.remote_addr;
}

std::string TooLarge(std::size_t maxBody) {
  return "the submission is larger than the hall takes (" + std::to_string(maxBody) + " bytes)";
}

// Other methods, such as GET, skip the rate limit and the type and length checks made before
// routing.
bool IsLimited(const httplib::Request& req) {
  return req.method == "POST" || req.method == "DELETE";
}

// A bad filter is told, not ignored: an empty table would look like no scores.
std::optional<std::string> ReadQuery(const httplib::Request& req, ScoreQuery& query) {
  static const std::regex kDay(R"(\d{4}-\d{2}-\d{2})");
  if (req.has_param("player")) {
    const std::string player = req.get_param_value("player");
    if (player != "computer" && player != "people") {
      return "player= takes computer or people";
    }
    query.computer = player == "computer";
  }
  // An empty name=, day= or daily= counts as not given, as when a form field is left blank; an
  // empty player= is refused above.
  if (req.has_param("name") && !req.get_param_value("name").empty()) {
    query.name = req.get_param_value("name");
    // Counts bytes, not letters, so a name in UTF-8 with accents reaches the limit sooner.
    if (query.name->size() > kLongestName) return "name= is longer than a name can be";
  }
  if (req.has_param("day") && !req.get_param_value("day").empty()) {
    query.day = req.get_param_value("day");
    if (!std::regex_match(*query.day, kDay)) return "day= takes a day as YYYY-MM-DD";
  }
  if (req.has_param("daily") && !req.get_param_value("daily").empty()) {
    query.daily = req.get_param_value("daily");
    if (!std::regex_match(*query.daily, kDay)) return "daily= takes a day as YYYY-MM-DD";
  }
  return std::nullopt;
}

// The body, read up to the limit whether its length is told or it comes in chunks.
std::optional<std::string> ReadBody(const httplib::ContentReader& reader, std::size_t maxBody) {
  std::string body;
  bool tooLarge = false;
  reader([&](const char* data, std::size_t length) {
    // Checked before the append, so the body never grows past maxBody; a body of exactly maxBody
    // bytes is taken. Returning false stops the reading.
    if (body.size() + length > maxBody) {
      tooLarge = true;
      return false;
    }
    body.append(data, length);
    return true;
  });
  if (tooLarge) return std::nullopt;
  return body;
}

void Submit(HallService& service, const httplib::Request& req, const std::string& body,
            httplib::Response& res) {
  // compare clips to the body's length, so an empty or very short body is simply unequal and
  // refused.
  if (body.compare(0, kJournalMagic.size(), kJournalMagic) != 0) {
    Refuse(res, 400, "the submission is not a journal of Space Zorble Skill Test");
    return;
  }
  const auto known = service.store.FindJournal(body);
  const auto state = known ? service.store.Submission(*known) : std::nullopt;
  // A journal sent again gets its existing id and status, and takes no place in the queue. Only a
  // refused one goes on from here.
  if (state && state->status != SubmissionStatus::Refused) {
    Json(res, 202, nlohmann::json{{"id", *known}, {"status", StatusName(state->status)}}.dump());
    return;
  }
  // The place is taken before the store changes, so a submission is not stored as pending with no
  // room to queue it. From here on each way out must call Push or Release once; a place that got
  // neither would stay taken.
  if (!service.queue.Reserve()) {
    res.set_header("Retry-After", "60");
    Refuse(res, 503, "the hall has too many submissions to verify; try again in a minute");
    return;
  }
  if (state) {
    // Refused before: verified again, as the refusal may have been the hall's own trouble.
    bool reopened = false;
    try {
      // False means this call reopened nothing, so the id must not be queued here and the place
      // goes back.
      reopened = service.store.ReopenRefused(*known);
    } catch (...) {
      // The exception handler answers the rethrown error with a 500, but it knows nothing of the
      // reserved place.
      service.queue.Release();
      throw;
    }
    if (reopened) {
      service.queue.Push(*known);
    } else {
      service.queue.Release();
    }
    Json(res, 202, nlohmann::json{{"id", *known}, {"status", "pending"}}.dump());
    return;
  }
  AddedSubmission added;
  try {
    added = service.store.AddSubmission(body, ClientAddress(req, service.behindProxy));
  } catch (...) {
    service.queue.Release();
    throw;
  }
  // Another request may have added the same journal since FindJournal looked. Then isNew is false,
  // and queueing the id here could have it verified twice.
  if (added.isNew) {
    service.queue.Push(added.id);
  } else {
    service.queue.Release();
  }
  Json(res, 202, nlohmann::json{{"id", added.id}, {"status", "pending"}}.dump());
}

void ShowSubmission(HallService& service, const httplib::Request& req, httplib::Response& res) {
  const auto state = service.store.Submission(req.matches[1]);
  if (!state) {
    Refuse(res, 404, "no submission has that id");
    return;
  }
  Json(res, 200, SubmissionJson(*state));
}

void ShowScores(HallService& service, const httplib::Request& req, httplib::Response& res) {
  ScoreQuery query;
  if (const auto problem = ReadQuery(req, query)) {
    Refuse(res, 400, *problem);
    return;
  }
  Json(res, 200, ScoresJson(service.store.Scores(query), query));
}

void ShowPage(HallService& service, const httplib::Request& req, httplib::Response& res) {
  ScoreQuery query;
  if (const auto problem = ReadQuery(req, query)) {
    res.status = 400;
    // A browser reads this answer, so the refusal is a small page and not JSON.
    res.set_content("<!DOCTYPE html><title>Hall of Fame</title><p>" + HtmlEscaped(*problem) +
                        "</p><p><a href=\"/\">The hall</a></p>\n",
                    "text/html; charset=utf-8");
    return;
  }
  // The second table holds today's daily challenge. It keeps the player filter of the request but
  // drops its name and day.
  ScoreQuery today;
  today.computer = query.computer;
  today.daily = UtcDay(service.now());
  res.set_content(HallPageHtml(service.store.Scores(query), query, service.store.Scores(today),
                               *today.daily, service.playing),
                  "text/html; charset=utf-8");
}

void ShowJournal(HallService& service, const httplib::Request& req, httplib::Response& res) {
  const std::string id = req.matches[1];
  const auto journal = service.store.ListedJournal(id);
  if (!journal) {
    Refuse(res, 404, "no listed run has that journal");
    return;
  }
  // The route lets only hex digits into the id, so it cannot break out of the quoted file name.
  res.set_header("Content-Disposition", "attachment; filename=\"" + id + ".zj\"");
  res.set_content(*journal, "application/octet-stream");
}

void RemoveEntry(HallService& service, const httplib::Request& req, httplib::Response& res) {
  // This also guards the dereference of adminToken below, which needs a value.
  if (!service.adminToken) {
    Refuse(res, 403, "admin requests are off: the hall was started without a token");
    return;
  }
  const std::string authorization = req.get_header_value("Authorization");
  const std::string_view bearer = "Bearer ";
  // The prefix test comes first for a reason: substr throws when its start lies past the end, and
  // a header that begins with "Bearer " is long enough.
  if (authorization.compare(0, bearer.size(), bearer) != 0 ||
      !SameSecret(std::string_view(authorization).substr(bearer.size()), *service.adminToken)) {
    res.set_header("WWW-Authenticate", "Bearer");
    Refuse(res, 401, "the admin token is missing or wrong");
    return;
  }
  // The route allows one to six digits, so stoi has a number to read and at most 999999 to hold.
  const int run = std::stoi(req.matches[2]);
  if (!service.store.RemoveEntry(req.matches[1], run)) {
    Refuse(res, 404, "no listed entry has that session and run");
    return;
  }
  Json(res, 200, nlohmann::json{{"removed", true}, {"session", req.matches[1]}, {"run", run}}.dump());
}

void ShowDaily(HallService& service, httplib::Response& res) {
  // The clock is read once, so the day and the seed in the answer belong together even at
  // midnight.
  const std::string day = UtcDay(service.now());
  const std::uint32_t seed = service.store.DaySeed(day, service.drawSeed);
  // A cached copy could still give yesterday's seed after the day has changed.
  res.set_header("Cache-Control", "no-store");
  Json(res, 200, nlohmann::json{{"day", day}, {"seed", seed}}.dump());
}

}  // namespace

void InstallHallRoutes(httplib::Server& server, HallService& service) {
  server.set_payload_max_length(service.maxBody);
  server.set_pre_routing_handler([&service](const httplib::Request& req, httplib::Response& res) {
    if (!IsLimited(req)) return httplib::Server::HandlerResponse::Unhandled;
    // Counted before the checks below, so a request refused for its type or size uses up allowance
    // too.
    if (!service.rate.Allow(ClientAddress(req, service.behindProxy), RateLimit::Clock::now())) {
      res.set_header("Retry-After", "60");
      Refuse(res, 429, "too many requests from your address; try again in a minute");
      return httplib::Server::HandlerResponse::Handled;
    }
    // A form's type would have the body parsed as fields, and refused as such.
    if (req.path == "/api/submissions" && req.has_header("Content-Type") &&
        req.get_header_value("Content-Type") != "application/octet-stream") {
      // A request without a Content-Type passes. The whole value is compared, so the right type
      // with a parameter added is refused.
      Refuse(res, 415, "send the journal as it is, with Content-Type application/octet-stream");
      return httplib::Server::HandlerResponse::Handled;
    }
    // Refused before the body is read when its length is told.
    if (req.get_header_value<std::uint64_t>("Content-Length") > service.maxBody) {
      // A body sent in chunks tells no length, reads as 0 here and passes; ReadBody then does the
      // counting.
      Refuse(res, 413, TooLarge(service.maxBody));
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  server.set_error_handler(httplib::Server::HandlerWithResponse(
      [&service](const httplib::Request&, httplib::Response& res) {
    // An answer that already has a body, such as one from Refuse, is left alone; this fills in the
    // bare errors of the library.
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    if (res.status == 413) {
      Refuse(res, 413, TooLarge(service.maxBody));
    } else if (res.status == 404) {
      Refuse(res, 404, "the hall has no such page");
    } else {
      Refuse(res, res.status, "the hall cannot answer that request");
    }
    return httplib::Server::HandlerResponse::Handled;
  }));
  server.set_exception_handler([](const httplib::Request& req, httplib::Response& res,
                                  std::exception_ptr error) {
    std::string what = "unknown error";
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    // The detail goes to the log alone, and the client gets a general sentence.
    std::fprintf(stderr, "zorbles-hall: %s %s: %s\n", req.method.c_str(), req.path.c_str(),
                 what.c_str());
    Refuse(res, 500, "the hall failed to answer; try again later");
  });
  server.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    // Nothing the hall serves runs scripts; a name that slipped through escaping could not either.
    // The game's page runs its own, and its program, from the hall's address alone.
    const bool game = req.path.rfind(kSitePath, 0) == 0;
    res.set_header("Content-Security-Policy",
                   game ? "default-src 'self'; script-src 'self' 'unsafe-inline' 'wasm-unsafe-eval'; "
                          "style-src 'self' 'unsafe-inline'"
                        : "default-src 'none'; style-src 'unsafe-inline'");
    res.set_header("X-Content-Type-Options", "nosniff");
  });

  server.Post("/api/submissions", [&service](const httplib::Request& req, httplib::Response& res,
                                              const httplib::ContentReader& reader) {
    // This form of Post hands over a reader in place of a finished body, so the limit works while
    // the data arrives.
    const auto body = ReadBody(reader, service.maxBody);
    if (!body) {
      Refuse(res, 413, TooLarge(service.maxBody));
      return;
    }
    Submit(service, req, *body, res);
  });
  server.Get("/api/submissions/([0-9a-f]{1,64})",
             [&service](const httplib::Request& req, httplib::Response& res) {
               ShowSubmission(service, req, res);
             });
  server.Get("/api/scores", [&service](const httplib::Request& req, httplib::Response& res) {
    ShowScores(service, req, res);
  });
  server.Get("/api/daily", [&service](const httplib::Request&, httplib::Response& res) {
    ShowDaily(service, res);
  });
  server.Get("/", [&service](const httplib::Request& req, httplib::Response& res) {
    ShowPage(service, req, res);
  });
  server.Get("/api/journals/([0-9a-f]{1,64})",
             [&service](const httplib::Request& req, httplib::Response& res) {
               ShowJournal(service, req, res);
             });
  server.Delete("/api/entries/([0-9a-fA-F]{1,64})/([0-9]{1,6})",
                [&service](const httplib::Request& req, httplib::Response& res) {
                  RemoveEntry(service, req, res);
                });
}

}  // namespace zorbles::hall
