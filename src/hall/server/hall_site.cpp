#include "hall/server/hall_site.h"

#include <httplib.h>

#include <system_error>

namespace zorbles::hall {

bool MountSite(httplib::Server& server, const std::filesystem::path& site) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(site / "index.html", error)) return false;
  // The library knows html, js, png and wasm; the page's pictures and manifest are its own.
  server.set_file_extension_and_mimetype_mapping("html", "text/html; charset=utf-8");
  server.set_file_extension_and_mimetype_mapping("js", "text/javascript");
  server.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
  server.set_file_extension_and_mimetype_mapping("data", "application/octet-stream");
  server.set_file_extension_and_mimetype_mapping("webmanifest", "application/manifest+json");
  server.set_file_extension_and_mimetype_mapping("png", "image/png");
  // The page's own addresses are relative to its folder, which a browser sees only with the slash.
  // The address's options (after the ?) go along.
  server.Get("/play", [](const httplib::Request& req, httplib::Response& res) {
    const auto query = req.target.find('?');
    res.set_redirect(std::string(kSitePath) + (query == std::string::npos ? "" : req.target.substr(query)), 301);
  });
  // The library refuses a path that climbs out of the folder ("..", in any encoding it decodes).
  return server.set_mount_point(kSitePath, site.string());
}

}  // namespace zorbles::hall
