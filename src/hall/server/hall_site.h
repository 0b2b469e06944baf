// The game's web page served by the hall at /play/, so that one server gives a hall and a game
// that reports to it and plays its journals.
#pragma once

#include <filesystem>

namespace httplib {
class Server;
}

namespace zorbles::hall {

inline constexpr const char* kSitePath = "/play/";

// Serves the files of `site` at /play/ with the types a browser needs for each (the program, its
// pictures, the manifest); /play goes to /play/. False when `site` holds no page.
bool MountSite(httplib::Server& server, const std::filesystem::path& site);

}  // namespace zorbles::hall
