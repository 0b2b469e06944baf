/*
 * One blocking GET on the caller's thread ends in a challenge or an OptionError.
 * FetchDailyChallenge checks the address, gathers the answer through TakeBody and accepts only
 * status 200 before it hands the text to ParseDailyChallenge. The parser reports a wrong shape as
 * an empty optional and leaves the wording to the fetch.
 */
#include "app/hall_daily.h"

#include <curl/curl.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <regex>

#include "app/hall_sender.h"
#include "app/options.h"

namespace zorbles::app {
namespace {

// The answer is a line of JSON; the player waits for it before the game opens.
constexpr std::size_t kMaxAnswerBytes = 4096;
constexpr long kConnectSeconds = 5;
constexpr long kTransferSeconds = 10;

// libcurl calls this for each piece that arrives, and a return other than the piece's size makes
// the transfer fail. With 4000 bytes held, a piece of 200 would make 4200, over 4096, so 0 is
// returned.
std::size_t TakeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& body = *static_cast<std::string*>(user);
  const std::size_t bytes = size * count;
  if (body.size() + bytes > kMaxAnswerBytes) return 0;  // ends the transfer
  body.append(data, bytes);
  return bytes;
}

OptionError NoChallenge(const std::string& url, const std::string& why) {
  return {"no daily challenge from the hall at " + url + ": " + why};
}

}  // namespace

std::optional<DailyChallenge> ParseDailyChallenge(std::string_view body) {
  static const std::regex kDay(R"(\d{4}-\d{2}-\d{2})");
  // With exceptions off, broken JSON gives a discarded value, which the object test below turns
  // away.
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  // The types are tested before get, which would throw on a mismatch. A seed of -1 or 1.5 is not
  // an unsigned number and is refused.
  if (!answer.is_object() || !answer.contains("day") || !answer["day"].is_string() ||
      !answer.contains("seed") || !answer["seed"].is_number_unsigned()) {
    return std::nullopt;
  }
  const std::string day = answer["day"].get<std::string>();
  const auto seed = answer["seed"].get<std::uint64_t>();
  // The seed is read in 64 bits first, so 4294967296 is refused here instead of wrapping to 0 in
  // the narrowing below.
  if (!std::regex_match(day, kDay) || seed > UINT32_MAX) return std::nullopt;
  return DailyChallenge{day, static_cast<std::uint32_t>(seed)};
}

DailyChallenge FetchDailyChallenge(const std::string& url) {
  if (const std::string problem = HallAddressProblem(url); !problem.empty()) {
    throw OptionError{"--hall: " + problem};
  }
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) throw NoChallenge(url, "libcurl could not start");
  std::string address = url;
  while (!address.empty() && address.back() == '/') address.pop_back();
  address += "/api/daily";
  std::string body;
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, address.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, kTransferSeconds);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, TakeBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
  const CURLcode result = curl_easy_perform(c);
  if (result != CURLE_OK) {
    // libcurl leaves the buffer empty for some failures; its general text for the code then stands
    // in.
    throw NoChallenge(url, *error ? std::string(error) : std::string(curl_easy_strerror(result)));
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  // A finished transfer says nothing of the status. Redirects are not followed by default, so a
  // 301 ends here too.
  if (status != 200) throw NoChallenge(url, "it answered HTTP status " + std::to_string(status));
  const auto challenge = ParseDailyChallenge(body);
  if (!challenge) throw NoChallenge(url, "its answer is not a day and a seed");
  return *challenge;
}

}  // namespace zorbles::app
