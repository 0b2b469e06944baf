/*
 * A journal is posted in one blocking call, and the outcome is sorted by what should become of the
 * copy: taken, refused for good, or to be tried again. TakeBody and Progress are called by libcurl
 * during that call and share one Transfer with it. HallAddressProblem sends nothing; it only takes
 * the address apart, so a bad one can be told before play.
 */
#include "app/hall_sender.h"

#include <curl/curl.h>

#include <memory>
#include <nlohmann/json.hpp>

namespace zorbles::app {
namespace {

// Enough for any answer the hall gives; more is no answer of a hall.
constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
constexpr long kConnectSeconds = 10;
constexpr long kTransferSeconds = 120;

// Lives on PostSubmission's stack; libcurl holds its address for both callbacks, so it must
// outlast the transfer.
struct Transfer {
  std::string body;
  const std::atomic<bool>* abandon = nullptr;
};

std::size_t TakeBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Returning less than the piece's size fails the transfer, which PostSubmission reports as
  // unreachable.
  if (transfer.body.size() + bytes > kMaxAnswerBytes) return 0;  // ends the transfer
  transfer.body.append(data, bytes);
  return bytes;
}

// libcurl calls this repeatedly, even while no bytes move. A return of 1 aborts the transfer, and
// this is how a waiting destructor gets its thread back.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->abandon->load() ? 1 : 0;
}

// The hall's reason from {"error": "..."}, else the status.
std::string ReasonOf(long status, const std::string& body) {
  // A body that is not JSON, such as a web server's error page, parses to a discarded value
  // without throwing, and the status is told instead.
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  if (answer.is_object() && answer.contains("error") && answer["error"].is_string())
    return answer["error"].get<std::string>();
  return "HTTP status " + std::to_string(status);
}

std::string SubmissionsAddress(std::string url) {
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url + "/api/submissions";
}

}  // namespace

std::string HallAddressProblem(const std::string& url) {
  const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
    return "'" + url + "' is not an address";
  char* scheme = nullptr;
  char* host = nullptr;
  curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0);
  const bool hasHost = curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK && host && *host;
  // Copied before the free below, because the messages still need it. Both pointers stay null when
  // libcurl has no such part, and curl_free accepts null.
  const std::string schemeText = scheme ? scheme : "";
  curl_free(scheme);
  curl_free(host);
  if (schemeText != "http" && schemeText != "https") return "'" + url + "' needs http:// or https://";
  if (!hasHost) return "'" + url + "' names no host";
  return "";
}

HallAnswer PostSubmission(const std::string& url, std::string_view journal, const std::atomic<bool>& abandon) {
  const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return {HallAnswer::Kind::kUnreachable, "libcurl could not start"};
  Transfer transfer;
  transfer.abandon = &abandon;
  const std::string address = SubmissionsAddress(url);
  // No "Expect: 100-continue": a hall that does not answer it would cost every large copy a second.
  const std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(
      curl_slist_append(curl_slist_append(nullptr, "Content-Type: application/octet-stream"), "Expect:"),
      curl_slist_free_all);
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, address.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // a thread of its own: no alarm signals for timeouts
  // libcurl does not copy the list, so headers must live until the transfer ends.
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  // This makes the request a POST and keeps only the pointer, so the journal's bytes must stay in
  // place during the call. The size is given apart because a journal may hold zero bytes, which
  // would otherwise end the text early.
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, journal.data());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(journal.size()));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, kTransferSeconds);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, TakeBody);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
  // Progress calls are off by default; without this line `abandon` would go unseen until the
  // transfer ended.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);

  const CURLcode result = curl_easy_perform(c);
  // Every failed transfer, an abandoned one included, counts as unreachable, so the caller keeps
  // the copy.
  if (result != CURLE_OK)
    return {HallAnswer::Kind::kUnreachable, *error ? std::string(error) : std::string(curl_easy_strerror(result))};
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if (status == 202) return {HallAnswer::Kind::kTaken, ""};
  if (status == 400 || status == 413) return {HallAnswer::Kind::kRefused, ReasonOf(status, transfer.body)};
  if (status == 429 || status >= 500) return {HallAnswer::Kind::kUnreachable, ReasonOf(status, transfer.body)};
  // Anything else, a 200 or a 404 for example, is not how a hall answers, so the body is not
  // quoted and the copy is kept.
  return {HallAnswer::Kind::kUnreachable, "it answered HTTP status " + std::to_string(status)};
}

}  // namespace zorbles::app
