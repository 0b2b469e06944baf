/*
 * Turns the server's command line into HallOptions and holds the help text. ParseHallOptions goes
 * through the arguments from left to right, fetching an option's value with a lambda that also
 * moves the index on. The first bad argument throws HallOptionError. An option not given keeps its
 * default from HallOptions, and one given twice keeps the last value.
 */
#include "hall/server/hall_options.h"

#include <charconv>
#include <limits>

#include "hall/server/postgres_db.h"

namespace zorbles::hall {

namespace {

long long Number(const std::string& option, const std::string& text, long long low,
                 long long high) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so "80x" is caught by the end test.
  // Empty text, a leading blank or a plus sign gives an error, and so does a number too large for
  // long long, which is not wrapped.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    throw HallOptionError{option + " takes a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not \"" + text + "\""};
  }
  return value;
}

}  // namespace

HallOptions ParseHallOptions(const std::vector<std::string>& args) {
  HallOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    // Each call uses up an argument, so a branch calls it once at most. With "--port" at 0 and
    // "9000" at 1 it moves i to 1, and the loop goes on at 2. The next argument is taken even if
    // it looks like an option.
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        throw HallOptionError{option + " needs a value"};
      }
      return args[++i];
    };
    if (option == "--help" || option == "-h") {
      // Parsing goes on after this, so a bad option later in the line still throws.
      options.help = true;
    } else if (option == "--port") {
      options.port = static_cast<int>(Number(option, value(), 1, 65535));
    } else if (option == "--bind") {
      options.bind = value();
    } else if (option == "--data") {
      options.data = value();
    } else if (option == "--database") {
      // Never repeated in a message: the address may hold a password.
      if (!IsPostgresTarget(value())) {
        throw HallOptionError{"--database takes a postgresql:// address"};
      }
      // The check above has already moved i onto the address; a second call of value() would take
      // the argument after it.
      options.database = args[i];
    } else if (option == "--pictures") {
      options.pictures = value();
    } else if (option == "--site") {
      options.site = value();
    } else if (option == "--max-body") {
      // From 1 KiB to 1 GiB, both included.
      options.maxBody = static_cast<std::size_t>(Number(option, value(), 1024, 1LL << 30));
    } else if (option == "--rate") {
      options.ratePerMinute = static_cast<int>(Number(option, value(), 1, 1000000));
    } else if (option == "--queue") {
      options.queueBound = static_cast<std::size_t>(Number(option, value(), 1, 1000000));
    } else if (option == "--workers") {
      options.workers = static_cast<int>(Number(option, value(), 1, 256));
    } else if (option == "--admin-token-file") {
      options.adminTokenFile = value();
    } else if (option == "--behind-proxy") {
      options.behindProxy = true;
    } else {
      throw HallOptionError{"unknown option \"" + option + "\" (try --help)"};
    }
  }
  return options;
}

std::string HallUsageText() {
  // A raw string, printed with its line breaks and blanks as they stand. The defaults in brackets
  // are plain text, so a default changed in the code has to be changed here as well.
  return R"(Usage: zorbles-hall [OPTIONS]
       zorbles-hall --verify SUBMISSION
The hall of fame of Space Zorble Skill Test: a score is listed only once its run is replayed.

  --port N              listen on port N (8080)
  --bind ADDR           listen on ADDR (127.0.0.1; put a proxy with TLS in front for others)
  --data DIR            the database and its journals (hall-data; made if need be)
  --database URI        keep the hall in PostgreSQL (postgresql://USER@HOST/DB), which
                        several hall processes may share, instead of SQLite in --data
  --pictures DIR        the game's pictures and lists to replay against (the run folder
                        beside this program)
  --site DIR            the game's web page to serve at /play/ (build/web/site of the
                        build this program is in)
  --max-body BYTES      the largest submission taken (16777216)
  --rate N              submissions a minute from one address (30)
  --queue N             submissions waiting for verification before new ones wait (1000)
  --workers N           verifications at once (half the processors)
  --admin-token-file F  the token of admin requests; or ZORBLES_HALL_ADMIN_TOKEN
  --behind-proxy        take the client's address from the proxy's X-Forwarded-For
  --verify SUBMISSION   print what the hall would list from a journal, or why it would
                        refuse it; exit 0 or 1
  --help                this text
)";
}

}  // namespace zorbles::hall
