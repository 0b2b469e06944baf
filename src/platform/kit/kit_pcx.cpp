/*
 * Loads a PCX file and draws it on the active page with its top left corner at the cursor. Reading
 * and decoding both finish before any kit state changes, so a failed call leaves page and palette
 * alone. ShowPcx traces the outcome either way.
 */
#include <span>

#include "platform/files/files.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/pcx/pcx.h"
#include "platform/kit/platform.h"
#include "platform/files/trace.h"

namespace kit {
namespace {

constexpr int kNoFile = 1;
constexpr int kNotPcx256 = 2;

int DrawPicture(const std::string& file, int flags) {
  // A file that cannot be read (missing, a folder or device, unreadable) is no file; one too large
  // to be a picture we keep is no picture.
  const FileRead read = ReadWholeFile(file, pcx::kMaxFileBytes);
  if (read.status == ReadStatus::kTooLarge) return kNotPcx256;
  if (read.status != ReadStatus::kOk) return kNoFile;
  const pcx::Decoded decoded =
      pcx::Decode(std::span(reinterpret_cast<const std::uint8_t*>(read.bytes.data()), read.bytes.size()));
  if (decoded.status != pcx::DecodeStatus::kOk) return kNotPcx256;

  KitState& k = Kit();
  const pcx::Picture& picture = decoded.picture;
  // Without an active page the pixels are skipped, but the palette may still load and the call
  // returns 0.
  if (Page* page = k.Active()) {
    for (int row = 0; row < picture.height; ++row) {
      const int y = k.cursorY + row;
      // Pixels are cut to the page, not to the clip region; with cursorY at -10 the first row
      // drawn is row 10.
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
