/*
 * Assembles the hall's page as one HTML string from top to bottom: the fixed head, the choice
 * between people and computer players, the filter form, the table asked for, the day's table and a
 * link to the same query as JSON. HallPageHtml drives this and keeps no state, so what varies on
 * the page comes in through its arguments. Names, dates and ids pass through HtmlEscaped on their
 * way into the markup. A filter value that becomes part of an address is percent-encoded first,
 * and the finished address is then HTML-escaped.
 */
#include "hall/server/hall_page.h"

#include <cctype>

#include "hall/server/hall_site.h"

namespace zorbles::hall {

namespace {

// The colours of the game's text screens: blue ground, yellow and cyan letters, white numbers.
constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Space Zorble Skill Test: Hall of Fame</title>
<style>
body { background: #0000aa; color: #ffff55; font-family: "DejaVu Sans Mono", "Courier New", monospace;
       margin: 0 auto; max-width: 52em; padding: 1em; }
h1 { color: #55ffff; text-align: center; letter-spacing: 0.1em; border: 3px double #aaaaaa; padding: 0.4em; }
p, form { text-align: center; }
nav { text-align: center; margin: 1em 0; }
a { color: #55ffff; }
nav a.here { color: #ffffff; text-decoration: none; border-bottom: 2px solid #ff5555; }
table { border-collapse: collapse; margin: 0 auto; width: 100%; }
th { color: #55ffff; border-bottom: 1px solid #aaaaaa; text-align: left; padding: 0.2em 0.5em; }
td { padding: 0.15em 0.5em; }
td.score { color: #ffffff; text-align: right; }
th.score { text-align: right; }
tr:nth-child(even) td { background: #0000cc; }
input { background: #000000; color: #ffff55; border: 1px solid #aaaaaa; font: inherit; }
.quiet { color: #aaaaaa; }
</style>
</head>
<body>
<h1>SPACE ZORBLE SKILL TEST<br>HALL OF FAME</h1>
<p class="quiet">Every score here was replayed by the hall and seen written by the game.</p>
)";

// The label goes into the markup as it stands, so it must be fixed text. The address carries at
// most the kind of player: following either link drops a name or day filter.
std::string Link(bool computer, const ScoreQuery& query, const char* label) {
  const bool here = computer == query.computer;
  return std::string("<a href=\"/") + (computer ? "?player=computer" : "") + "\"" +
         (here ? " class=\"here\"" : "") + ">" + label + "</a>";
}

// Keeps ASCII letters, digits and four marks, and writes every other byte as a percent sign and
// two hex digits. It works on bytes, so a two-byte UTF-8 letter becomes two such groups.
std::string QueryEscaped(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a byte above 127 in a signed char would be negative: undefined for isalnum,
  // and an index outside kHex.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high four bits, then the low four: a slash is 0x2F, so 2 and 15 pick "2" and "F".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Rows appear in the order given, so the entries must arrive already sorted.
std::string TableHtml(const std::vector<ListedEntry>& entries, bool playing) {
  std::string html;
  if (entries.empty()) {
    html += "<p>No scores yet.</p>\n";
  } else {
    html += "<table>\n<tr><th>#</th><th>Name</th><th class=\"score\">Score</th><th>Date</th>"
            "<th>Time</th><th>Run</th></tr>\n";
    // The rank is only the place in this list: equal scores get different numbers, and a filtered
    // table starts again at 1.
    int rank = 0;
    for (const auto& entry : entries) {
      html += "<tr><td>" + std::to_string(++rank) + "</td><td>" + HtmlEscaped(entry.name) +
              "</td><td class=\"score\">" + std::to_string(entry.score) + "</td><td>" +
              HtmlEscaped(entry.date) + "</td><td>" + HtmlEscaped(entry.time) +
              "</td><td>" +
              (playing ? "<a href=\"" + HtmlEscaped(WatchAddress(entry.submission)) + "\">watch</a> " : "") +
              "<a href=\"/api/journals/" + HtmlEscaped(entry.submission) + "\">journal</a></td></tr>\n";
    }
    html += "</table>\n";
  }
  return html;
}

}  // namespace

// Both kinds of quote are replaced too, so the result fits inside a quoted attribute as well as
// between tags. Apply it exactly once: a second pass would escape the ampersands the first one
// wrote.
std::string HtmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// For the id "ab12" this gives /play/?--watch+/api/journals/ab12. The result is not yet
// HTML-escaped; TableHtml does that when it writes the link.
std::string WatchAddress(const std::string& submission) {
  return std::string(kSitePath) + "?--watch+/api/journals/" + QueryEscaped(submission);
}

std::string HallPageHtml(const std::vector<ListedEntry>& entries, const ScoreQuery& query,
                         const std::vector<ListedEntry>& dayEntries, const std::string& day,
                         bool playing) {
  std::string html = kHead;
  if (playing) {
    html += std::string("<p><a href=\"") + kSitePath + "\">play</a> the game in this browser; "
            "watch a listed run as it was played.</p>\n";
  }
  html += "<nav>" + Link(false, query, "People") + " &middot; " +
          Link(true, query, "Computer player and headless host") + "</nav>\n";
  if (query.computer) {
    html += "<p class=\"quiet\">These runs were played by the computer player or scripted on the "
            "headless host: a replay proves the inputs make the score, not who made them.</p>\n";
  }
  html += "<form method=\"get\" action=\"/\">";
  // Submitting a GET form replaces the query of its action, so without this hidden field a filter
  // on computer players would fall back to people.
  if (query.computer) html += "<input type=\"hidden\" name=\"player\" value=\"computer\">";
  html += "<label>Name <input name=\"name\" maxlength=\"15\" value=\"" +
          HtmlEscaped(query.name.value_or("")) + "\"></label> ";
  html += "<label>Day <input name=\"day\" type=\"date\" value=\"" +
          HtmlEscaped(query.day.value_or("")) + "\"></label> ";
  html += "<input type=\"submit\" value=\"Show\"></form>\n";
  html += TableHtml(entries, playing);
  html += "<h2>Today's challenge, " + HtmlEscaped(day) + " (UTC)</h2>\n";
  html += "<p class=\"quiet\">Runs of sessions that began on the seed the hall drew for the day "
          "(zorbles --hall URL --daily).</p>\n";
  html += TableHtml(dayEntries, playing);
  std::string json = "/api/scores";
  // The first parameter added follows a question mark, the later ones an ampersand: computer
  // players on 2024-05-01 give /api/scores?player=computer&day=2024-05-01.
  std::string separator = "?";
  const auto add = [&](const char* key, const std::string& value) {
    json += separator + key + "=" + QueryEscaped(value);
    separator = "&";
  };
  if (query.computer) add("player", "computer");
  if (query.name) add("name", *query.name);
  if (query.day) add("day", *query.day);
  // Escaped once, after the address is complete, because the same text serves as both the link's
  // target and its label.
  json = HtmlEscaped(json);
  html += "<p class=\"quiet\">The same table as JSON: <a href=\"" + json + "\">" + json +
          "</a></p>\n</body>\n</html>\n";
  return html;
}

}  // namespace zorbles::hall
