/*
 * Draws the catalogue's pictures through the kit, copies them off the active page as colour
 * indices, and writes them as PCX files beside their list files, or turns them into RGB for the
 * contact sheet and the icon. The kit's state is shared by the whole program, so a DrawingSession
 * must live while anything is drawn, and pixels must be copied out before it ends. Writers return
 * false with a message in `error`, and stop at the first failure, leaving files already written in
 * place.
 */
#include "artwork.h"

#include <filesystem>

#include "canvas.h"
#include "catalogue.h"
#include "palette.h"
#include "platform/files/files.h"
#include "platform/kit/font_cp437.h"
#include "platform/headless/headless_host.h"
#include "platform/pcx/image_file.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/pcx/pcx.h"
#include "platform/kit/platform.h"
#include "sprites.h"

namespace zorbles::art {
namespace {

constexpr int kGraphicsMode = 19;

// The kit needs a host to open its display; a headless one with a fixed clock draws the same
// pictures on every machine.
class DrawingSession {
 public:
  DrawingSession() : host_(Options()) {
    // Reset comes first to drop whatever an earlier user left attached, and the mode last, since
    // it needs the host.
    kit::Platform::Get().Reset();
    kit::Platform::Get().Attach(&host_, nullptr);
    kit::SetVideoMode(kGraphicsMode);
  }
  // The platform was given the address of host_, so it is reset here, before the member itself is
  // destroyed. A copied session would reset the platform under the first one, hence no copying.
  ~DrawingSession() { kit::Platform::Get().Reset(); }
  DrawingSession(const DrawingSession&) = delete;
  DrawingSession& operator=(const DrawingSession&) = delete;

 private:
  static kit::headless::HeadlessOptions Options() {
    kit::headless::HeadlessOptions options;
    options.start = kit::CalendarStart{};
    return options;
  }
  kit::headless::HeadlessHost host_;
};

// Page, clip, palette, box depth, colour and pen position are all set again before each drawing,
// so a picture doesn't depend on the one drawn before it.
Picture DrawOne(const CatalogueEntry& entry) {
  kit::SetActivePage(0);
  kit::SetClip(0, kit::kScreenW - 1, 0, kit::kScreenH - 1);
  kit::EraseActivePage();
  kit::WritePalette(0, 256, MasterPalette().data());
  kit::SetBoxDepth(1, 1);
  kit::SetColor(kWhite);
  kit::MoveTo(0, 0);
  entry.draw();
  const kit::Page& page = *kit::Kit().Active();
  Picture picture{entry.name, kit::kScreenW, entry.height, {}};
  // Page rows are kScreenW wide with nothing between them, so the top entry.height rows are one
  // unbroken run. The height must not exceed the page's.
  picture.pixels.assign(page.begin(), page.begin() + kit::kScreenW * entry.height);
  return picture;
}

bool WriteFile(const std::string& path, const void* data, std::size_t size, std::string& error) {
  const std::string problem = kit::WriteFileReplacing(path, std::string_view(static_cast<const char*>(data), size));
  if (!problem.empty()) {
    error = "cannot write " + path + ": " + problem;
    return false;
  }
  return true;
}

// Scales a palette component of 0 to 63 to a full byte: 0 stays 0, 32 gives 129, 63 gives 255. The
// product is an int, so it doesn't overflow, but a component of 64 would give 259 and wrap to 3.
std::uint8_t ToByte(std::uint8_t component) { return static_cast<std::uint8_t>(component * 255 / 63); }

// The contact sheet's captions, in the kit's font, straight into the RGB image.
void Caption(std::vector<std::uint8_t>& rgb, int sheetW, int x, int y, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    for (int gy = 0; gy < 8; ++gy) {
      // Eight bytes a glyph, top row first, the high bit leftmost. The cast to unsigned char keeps
      // a character above 127 from giving a negative index.
      const unsigned bits = kit::kFontCp437[static_cast<std::size_t>(static_cast<unsigned char>(text[i]) * 8 + gy)];
      for (int gx = 0; gx < 8; ++gx)
        if (bits & (0x80u >> gx)) {
          // Nothing is clipped here: the caller must leave room for 8 pixels a character across
          // and 8 rows down.
          const std::size_t at = (static_cast<std::size_t>(y + gy) * sheetW + x + static_cast<int>(i) * 8 + gx) * 3;
          rgb[at] = rgb[at + 1] = rgb[at + 2] = 230;
        }
    }
}

}  // namespace

std::vector<Picture> DrawAllPictures() {
  DrawingSession session;
  std::vector<Picture> pictures;
  for (const CatalogueEntry& entry : Catalogue()) pictures.push_back(DrawOne(entry));
  return pictures;
}

std::vector<std::uint8_t> EncodePicture(const Picture& picture) {
  return kit::pcx::Encode(picture.pixels.data(), picture.width, picture.height, MasterPalette());
}

std::string ListFileText(const PictureListFile& list) {
  std::string text;
  for (const std::string& name : list.names) text += name + "\r\n";
  return text;
}

bool WriteArtwork(const std::string& folder, std::string& error) {
  std::error_code made;
  // With an error code the call reports failure instead of throwing, and a folder that already
  // exists is no error.
  std::filesystem::create_directories(folder, made);
  if (made) {
    error = "cannot make " + folder + ": " + made.message();
    return false;
  }
  for (const Picture& picture : DrawAllPictures()) {
    const std::vector<std::uint8_t> file = EncodePicture(picture);
    // An empty result means the encoding failed, so no empty file is written in its place.
    if (file.empty()) {
      error = "cannot encode " + picture.name;
      return false;
    }
    if (!WriteFile(folder + "/" + picture.name, file.data(), file.size(), error)) return false;
  }
  for (const PictureListFile& list : PictureLists()) {
    const std::string text = ListFileText(list);
    if (!WriteFile(folder + "/" + list.file, text.data(), text.size(), error)) return false;
  }
  return true;
}

bool WriteContactSheet(const std::string& file, std::string& error) {
  constexpr int kColumns = 5, kGap = 6, kCaption = 12;
  const std::vector<Picture> pictures = DrawAllPictures();
  // Rounds up, so a part-filled last row still gets its space: 11 pictures give 15 / 5 = 3 rows.
  const int rows = (static_cast<int>(pictures.size()) + kColumns - 1) / kColumns;
  const int cellW = kit::kScreenW + kGap, cellH = kit::kScreenH + kCaption + kGap;
  // Each cell carries its gap on the right and below; the extra kGap is the margin at the left and
  // top.
  const int sheetW = kColumns * cellW + kGap, sheetH = rows * cellH + kGap;
  // The grey fill stays visible in the gaps and under pictures shorter than the screen.
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(sheetW) * sheetH * 3, 40);
  const kit::Palette& palette = MasterPalette();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const Picture& p = pictures[i];
    // Cells fill row by row: picture 7 goes to column 2 of row 1, at left = 6 + 2 * cellW and top
    // = 6 + cellH.
    const int left = kGap + static_cast<int>(i) % kColumns * cellW, top = kGap + static_cast<int>(i) / kColumns * cellH;
    Caption(rgb, sheetW, left, top + 1, p.name);
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        const std::uint8_t c = p.pixels[static_cast<std::size_t>(y) * p.width + x];
        const std::size_t at = (static_cast<std::size_t>(top + kCaption + y) * sheetW + left + x) * 3;
        for (int k = 0; k < 3; ++k) rgb[at + k] = ToByte(palette[c * 3 + k]);
      }
  }
  if (const std::string problem = kit::WriteImage(file, sheetW, sheetH, rgb.data()); !problem.empty()) {
    error = "cannot write " + file + ": " + problem;
    return false;
  }
  return true;
}

}  // namespace zorbles::art

namespace zorbles::art {

bool WriteIcon(const std::string& file, int side, std::string& error) {
  // A Zorble on a tile of space, drawn in picture pixels and stretched to square ones: the box
  // is as tall on a 4:3 screen as it is wide.
  constexpr int kBoxW = 64, kBoxH = 54;
  const int kSide = side;
  // Filled inside the block below and used after it, because the session's end resets the kit and
  // its page.
  std::vector<std::uint8_t> box;
  {
    DrawingSession session;
    kit::EraseActivePage();
    FillGradient({0, kBoxW - 1, 0, kBoxH - 1}, Ramp::kSpace, 40, 110);
    Prng prng(12);
    Stars(prng, {0, kBoxW - 1, 0, kBoxH - 1}, 40);
    DrawZorble({.cx = kBoxW / 2, .cy = 30, .r = 17, .lookX = 1, .lookY = -1});
    const kit::Page& page = *kit::Kit().Active();
    // The box is narrower than the page, so its rows are cut out one at a time.
    for (int y = 0; y < kBoxH; ++y)
      box.insert(box.end(), page.begin() + y * kit::kScreenW, page.begin() + y * kit::kScreenW + kBoxW);
  }
  const kit::Palette& palette = MasterPalette();
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kSide) * kSide * 3);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      // Each icon pixel takes the box pixel its position scales down to. With a side of 256, x =
      // 255 gives column 63 and y = 255 gives row 53, the last of each; as x and y stay below the
      // side, the index never leaves the box.
      const std::uint8_t c = box[static_cast<std::size_t>(y * kBoxH / kSide) * kBoxW + x * kBoxW / kSide];
      for (int k = 0; k < 3; ++k) rgb[(static_cast<std::size_t>(y) * kSide + x) * 3 + k] = ToByte(palette[c * 3 + k]);
    }
  if (const std::string problem = kit::WriteImage(file, kSide, kSide, rgb.data()); !problem.empty()) {
    error = "cannot write " + file + ": " + problem;
    return false;
  }
  return true;
}

}  // namespace zorbles::art
