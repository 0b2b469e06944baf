/*
 * Turns submissions, score lists and errors into JSON text. Both kinds of answer that carry
 * entries build them with the same helper, so an entry has the same fields in each. All text
 * leaves through one dump function, which keeps bad UTF-8 in a name from throwing.
 */
#include "hall/server/scores_json.h"

#include <nlohmann/json.hpp>

namespace zorbles::hall {

namespace {

nlohmann::json EntryJson(const ListedEntry& entry) {
  return {{"run", entry.run},         {"name", entry.name},         {"score", entry.score},
          {"date", entry.date},       {"time", entry.time},         {"player", PlayerName(entry.player)},
          {"session", entry.session}, {"submission", entry.submission},
          {"journal", "/api/journals/" + entry.submission}};
}

// Names come from journals: text that is not UTF-8 is shown with replacement marks.
std::string Dump(const nlohmann::json& json) {
  // -1 writes everything on one line, without indentation.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

const char* StatusName(SubmissionStatus status) {
  switch (status) {
    case SubmissionStatus::Accepted: return "accepted";
    case SubmissionStatus::Refused: return "refused";
    // Leaves the switch for the last return, which also answers for a value outside the enum.
    case SubmissionStatus::Pending: break;
  }
  return "pending";
}

std::string SubmissionJson(const SubmissionState& state) {
  nlohmann::json json = {{"id", state.id},
                         {"status", StatusName(state.status)},
                         {"reason", state.reason},
                         {"entries", nlohmann::json::array()}};
  for (const auto& entry : state.entries) json["entries"].push_back(EntryJson(entry));
  return Dump(json);
}

std::string ScoresJson(const std::vector<ListedEntry>& entries, const ScoreQuery& query) {
  nlohmann::json json = {{"player", query.computer ? "computer" : "people"},
                         {"entries", nlohmann::json::array()}};
  // A filter is echoed only when the query set it; an absent key means it was not applied.
  if (query.name) json["name"] = *query.name;
  if (query.day) json["day"] = *query.day;
  if (query.daily) json["daily"] = *query.daily;
  int rank = 0;
  for (const auto& entry : entries) {
    nlohmann::json item = EntryJson(entry);
    // Equal scores still get different ranks: 900, 900, 700 become 1, 2, 3.
    item["rank"] = ++rank;
    json["entries"].push_back(std::move(item));
  }
  return Dump(json);
}

std::string ErrorJson(const std::string& reason) { return Dump({{"error", reason}}); }

}  // namespace zorbles::hall
