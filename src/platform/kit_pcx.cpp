/*
 * Loads a PCX file and paints it on the active page with its top left corner at the cursor, then
 * traces the file and the status. The status is 0 when done, 1 when the file cannot be opened and
 * 2 when it does not decode. Decoding ends before any drawing, so a failure leaves page and
 * palette as they were.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_state.h"
#include "platform/pcx.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace kit {
namespace {

int DrawPicture(const std::string& file, int flags) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return 1;
  std::ifstream in(file, std::ios::binary);
  if (!in) return 1;
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const pcx::Decoded decoded = pcx::Decode(bytes);
  if (decoded.status != pcx::DecodeStatus::kOk) return 2;

  KitState& k = Kit();
  const pcx::Picture& picture = decoded.picture;
  // With no active page the pixels are skipped, but the palette may still load and the status is
  // still 0.
  if (Page* page = k.Active()) {
    for (int row = 0; row < picture.height; ++row) {
      const int y = k.cursorY + row;
      if (y < 0 || y >= kScreenH) continue;
      for (int column = 0; column < picture.width; ++column) {
        const int x = k.cursorX + column;
        if (x < 0 || x >= kScreenW) continue;
        (*page)[y * kScreenW + x] = picture.pixels[static_cast<std::size_t>(row) * picture.width + column];
      }
    }
    k.Drew(k.activePage);
  }
  if (flags == 0 && picture.palette) {
    k.palette = *picture.palette;
    k.DisplayChanged();
  }
  return 0;
}

}  // namespace

int ShowPcx(const std::string& file, int flags) {
  Boundary();
  const int status = DrawPicture(file, flags);
  TracePicture(file, status);
  return status;
}

}  // namespace kit
