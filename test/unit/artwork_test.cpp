/*
 * Checks the drawn artwork against what the game's screens need from it. The suite writes all
 * files once into a temporary folder and also keeps the same pictures in memory, so tests can
 * compare files with drawings or look at single pixels. Many checks work on colour ramps: a
 * pixel's ramp tells which element it belongs to, such as a key face or a button. The tests only
 * read this shared data, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "art/artwork.h"
#include "art/controls.h"
#include "art/letter_board.h"
#include "art/palette.h"
#include "platform/pcx/pcx.h"
#include "shell/letter_board_layout.h"
#include "shell/picture_lists.h"
#include "game/top_bar_layout.h"

namespace zorbles::art {
namespace {

namespace fs = std::filesystem;

// The standard sixteen colours as every picture must carry them, components 0..63.
constexpr std::array<std::array<int, 3>, 16> kStandard = {{{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                                           {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                                           {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                                           {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}}};

// The artwork is written once into a folder of its own, as the build writes it, and read back.
class ArtworkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test programs running at the same time out of each other's folders.
    folder_ = new fs::path(fs::temp_directory_path() / ("zorbles-art-" + std::to_string(::getpid())));
    std::string error;
    ASSERT_TRUE(WriteArtwork(folder_->string(), error)) << error;
    // A second drawing, separate from the one WriteArtwork put into the files.
    pictures_ = new std::vector<Picture>(DrawAllPictures());
  }
  static void TearDownTestSuite() {
    fs::remove_all(*folder_);
    delete folder_;
    delete pictures_;
  }

  static std::vector<std::uint8_t> ReadFile(const std::string& name) {
    std::ifstream in(*folder_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A missing name fails the test but still returns a picture, so the caller's reference stays
  // valid and the test can run on.
  static const Picture& Find(const std::string& name) {
    for (const Picture& p : *pictures_)
      if (p.name == name) return p;
    ADD_FAILURE() << "no picture " << name;
    return pictures_->front();
  }
  static std::uint8_t At(const Picture& p, int x, int y) { return p.pixels[static_cast<std::size_t>(y) * p.width + x]; }
  // Ramp colours start at kFirstRampColour in groups of kShades: the quotient is the ramp, the
  // remainder the shade. It means nothing for the colours below, so callers ask IsRamp first.
  static Ramp RampAt(const Picture& p, int x, int y) { return static_cast<Ramp>((At(p, x, y) - kFirstRampColour) / kShades); }
  static bool IsRamp(std::uint8_t colour) { return colour >= kFirstRampColour; }

  static std::vector<std::string> ListNames(const std::string& file) {
    PictureList list;
    LoadPictureList(list, (*folder_ / file).string(), 10);
    // Names start at index 1 of the list; entry 0 is skipped.
    return {list.begin() + 1, list.begin() + 1 + ListCount(list)};
  }

  // Static because GoogleTest makes a new fixture object for each test, while the folder and the
  // pictures must outlast them all.
  static fs::path* folder_;
  static std::vector<Picture>* pictures_;
};

fs::path* ArtworkTest::folder_ = nullptr;
std::vector<Picture>* ArtworkTest::pictures_ = nullptr;

TEST_F(ArtworkTest, EveryPictureFileDecodesAtItsSizeWithTheStandardColours) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(*folder_)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".pcx") continue;
    ++files;
    const std::vector<std::uint8_t> bytes = ReadFile(name);
    // A PCX header takes 128 bytes; checking the size first also makes reading the version at
    // bytes[1] valid.
    ASSERT_GE(bytes.size(), 128u) << name;
    EXPECT_EQ(bytes[1], 5) << name << " is not a version-5 file";
    const kit::pcx::Decoded decoded = kit::pcx::Decode(bytes);
    ASSERT_EQ(decoded.status, kit::pcx::DecodeStatus::kOk) << name;
    EXPECT_EQ(decoded.picture.width, kit::kScreenW) << name;
    // The top bar's picture is only as tall as the bar; the others fill the screen.
    EXPECT_EQ(decoded.picture.height, name == "panelm.pcx" ? top_bar::kBarHeight : kit::kScreenH) << name;
    ASSERT_TRUE(decoded.picture.palette.has_value()) << name;
    for (int c = 0; c < 16; ++c)
      for (int k = 0; k < 3; ++k) EXPECT_EQ((*decoded.picture.palette)[c * 3 + k], kStandard[c][k]) << name << " colour " << c;
    EXPECT_EQ(decoded.picture.pixels, Find(name).pixels) << name << " does not read back as drawn";
  }
  // Each file found was matched to a picture by name above, so equal counts also show that no
  // picture went unwritten.
  EXPECT_EQ(files, static_cast<int>(pictures_->size()));
}

TEST_F(ArtworkTest, TheTopBarEndsAboveTheFrame) { EXPECT_LE(top_bar::kBarHeight, 44); }

TEST_F(ArtworkTest, ListsNameOnlyFilesThatExist) {
  struct Expected {
    const char* file;
    int fewest, most;
  };
  for (const Expected& e : {Expected{"intro.fil", 3, 4}, Expected{"back.fil", 5, 10}, Expected{"winner.fil", 2, 3},
                            Expected{"hs.fil", 2, 3}, Expected{"extra.fil", 3, 10}}) {
    const std::vector<std::string> names = ListNames(e.file);
    EXPECT_GE(static_cast<int>(names.size()), e.fewest) << e.file;
    EXPECT_LE(static_cast<int>(names.size()), e.most) << e.file;
    for (const std::string& name : names) {
      EXPECT_TRUE(fs::exists(*folder_ / name)) << e.file << " names " << name;
      // The name must equal its own lower-case form, since a file system that tells case apart
      // would not find it otherwise. The lambda takes unsigned char because tolower is undefined
      // for negative values.
      EXPECT_EQ(name, [&] {
        std::string lower = name;
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        return lower;
      }()) << name;
    }
  }
  const std::vector<std::string> back = ListNames("back.fil");
  EXPECT_NE(std::find(back.begin(), back.end(), "panel1.pcx"), back.end());
}

TEST_F(ArtworkTest, ThePicturesTheGameNamesItselfExist) {
  for (const char* name : {"pemlogo.pcx", "pemblue.pcx", "pemqh.pcx", "how2.pcx", "panelm.pcx", "abcscrn.pcx"})
    EXPECT_TRUE(fs::exists(*folder_ / name)) << name;
}

// Drawing must not depend on chance or on what was drawn before: a second full drawing, encoded,
// has to match the files byte for byte.
TEST_F(ArtworkTest, DrawingAgainGivesTheSameBytes) {
  const std::vector<Picture> again = DrawAllPictures();
  ASSERT_EQ(again.size(), pictures_->size());
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(EncodePicture(again[i]), ReadFile(again[i].name)) << again[i].name;
}

TEST_F(ArtworkTest, EveryKeyFaceLiesInsideItsOwnRectangleAndNoOther) {
  const auto& keys = letter_board::kKeys;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const kit::Rect face = KeyFace(k);
    ASSERT_FALSE(kit::IsEmpty(face)) << "key " << k;
    // Two opposite corners inside the rectangle put the whole face inside it.
    EXPECT_TRUE(kit::Contains(keys[k].rect, face.minX, face.minY) && kit::Contains(keys[k].rect, face.maxX, face.maxY)) << "key " << k;
    for (std::size_t other = 0; other < keys.size(); ++other) {
      if (other == k) continue;
      // Compared with the other key's whole rectangle, not just its face, so a visible key never
      // reaches into the area of another.
      EXPECT_TRUE(kit::IsEmpty(kit::Intersect(face, keys[other].rect))) << "key " << k << " crosses key " << other;
    }
  }
}

// Works in two passes. The first walks every key face, marks its pixels in inFace and counts label
// ink and foreign colours; the second looks at the unmarked rest of the screen for face colours.
// Label ink is not counted as stray there, so other parts of the board may use it.
TEST_F(ArtworkTest, EveryKeyOfTheBoardShowsItsLabelAndNothingLeaksOutOfItsFace) {
  const Picture& board = Find("abcscrn.pcx");
  const std::set<Ramp> faces = {kKeyFace, kFinishFace, kClearFace};
  std::vector<bool> inFace(static_cast<std::size_t>(kit::kPageBytes), false);
  for (std::size_t k = 0; k < letter_board::kKeys.size(); ++k) {
    const kit::Rect face = KeyFace(k);
    int ink = 0, foreign = 0;
    for (int y = face.minY; y <= face.maxY; ++y)
      for (int x = face.minX; x <= face.maxX; ++x) {
        inFace[static_cast<std::size_t>(y * kit::kScreenW + x)] = true;
        const bool keyColour = IsRamp(At(board, x, y)) && (faces.count(RampAt(board, x, y)) || RampAt(board, x, y) == kKeyInk);
        foreign += keyColour ? 0 : 1;
        ink += IsRamp(At(board, x, y)) && RampAt(board, x, y) == kKeyInk ? 1 : 0;
      }
    EXPECT_GE(ink, 12) << "key " << k << " shows no label";
    EXPECT_EQ(foreign, 0) << "key " << k << " has something else drawn on its face";
  }
  int stray = 0;
  for (int y = 0; y < kit::kScreenH; ++y)
    for (int x = 0; x < kit::kScreenW; ++x)
      if (!inFace[static_cast<std::size_t>(y * kit::kScreenW + x)] && IsRamp(At(board, x, y)) && faces.count(RampAt(board, x, y)))
        ++stray;
  EXPECT_EQ(stray, 0) << "key colours outside every key face";
}

TEST_F(ArtworkTest, TheQuestionAndTheNameFieldLieOnAPlainArea) {
  const Picture& board = Find("abcscrn.pcx");
  // The label box from (44, 48) and its text cell, then the name field.
  const std::uint8_t plain = At(board, 44, 48);
  // Rect takes its values as minX, maxX, minY, maxY, so the first area is x 44..191, y 48..55. The
  // assertion stops at the first pixel that differs from the corner colour.
  for (const kit::Rect r : {kit::Rect{44, 191, 48, 55}, letter_board::kNameField})
    for (int y = r.minY; y <= r.maxY; ++y)
      for (int x = r.minX; x <= r.maxX; ++x) ASSERT_EQ(At(board, x, y), plain) << x << ", " << y;
}

TEST_F(ArtworkTest, TopBarButtonsFillExactlyTheirRectanglesWithALabel) {
  const Picture& bar = Find("panelm.pcx");
  std::set<Ramp> buttonRamps;
  for (const top_bar::ButtonRect& b : top_bar::kButtons) buttonRamps.insert(ButtonFace(b.button));
  // A set drops duplicates, so two buttons with the same ramp would make it smaller than the
  // button list. The stray count below relies on these ramps as well.
  ASSERT_EQ(buttonRamps.size(), top_bar::kButtons.size()) << "buttons must be told apart by colour";
  for (const top_bar::ButtonRect& b : top_bar::kButtons) {
    int label = 0, other = 0;
    for (int y = b.rect.minY; y <= b.rect.maxY; ++y)
      for (int x = b.rect.minX; x <= b.rect.maxX; ++x) {
        const std::uint8_t c = At(bar, x, y);
        label += c == kWhite ? 1 : 0;
        // Inside a button only white and the button's own ramp are allowed; one pixel of anything
        // else fails it.
        other += c != kWhite && !(IsRamp(c) && RampAt(bar, x, y) == ButtonFace(b.button)) ? 1 : 0;
      }
    EXPECT_GE(label, 40) << ButtonLabel(b.button);
    EXPECT_EQ(other, 0) << ButtonLabel(b.button);
  }
  int stray = 0;
  for (int y = 0; y < bar.height; ++y)
    for (int x = 0; x < bar.width; ++x) {
      bool inButton = false;
      for (const top_bar::ButtonRect& b : top_bar::kButtons) inButton = inButton || kit::Contains(b.rect, x, y);
      if (!inButton && IsRamp(At(bar, x, y)) && buttonRamps.count(RampAt(bar, x, y))) ++stray;
    }
  EXPECT_EQ(stray, 0) << "button colours outside the buttons";
}

// Brightness of a colour on the 0..63 scale of its components, weighted as the eye weighs them.
int Brightness(const kit::Palette& palette, std::uint8_t c) {
  // The weights add up to 255, so white (63, 63, 63) gives 63, while pure red (63, 0, 0) gives
  // only 13.
  return (54 * palette[c * 3] + 183 * palette[c * 3 + 1] + 18 * palette[c * 3 + 2]) / 255;
}

TEST_F(ArtworkTest, HighScoreBackgroundsStayDarkUnderEveryTextColour) {
  const kit::Palette& palette = MasterPalette();
  int dimmestText = 63;
  // The text colours are 11 to 15, and the dimmest sets the limit. With the standard values that
  // is colour 12 (63, 21, 21) at brightness 29, so no background pixel may be brighter than 14.
  for (int c = 11; c <= 15; ++c) dimmestText = std::min(dimmestText, Brightness(palette, static_cast<std::uint8_t>(c)));
  for (const std::string& name : ListNames("hs.fil")) {
    const Picture& p = Find(name);
    int brightest = 0;
    for (const std::uint8_t c : p.pixels) brightest = std::max(brightest, Brightness(palette, c));
    EXPECT_LE(brightest * 2, dimmestText) << name;
  }
}

TEST_F(ArtworkTest, TheWinnerCaptionCornerIsPlain) {
  // The caption "The last winner..." goes on a box over x 4..151, y 8..15.
  for (const std::string& name : ListNames("winner.fil")) {
    const Picture& p = Find(name);
    std::set<int> ramps;
    int brightest = 0;
    // The checked corner, x 0..160 and y 0..24, is larger than the caption box and so leaves a
    // margin around it.
    for (int y = 0; y <= 24; ++y)
      for (int x = 0; x <= 160; ++x) {
        // All colours below the ramps count as one extra ramp, -1, so a single such pixel among
        // ramp colours makes the set too large.
        ramps.insert(At(p, x, y) < kFirstRampColour ? -1 : static_cast<int>(RampAt(p, x, y)));
        brightest = std::max(brightest, (At(p, x, y) - kFirstRampColour) % kShades);
      }
    EXPECT_EQ(ramps.size(), 1u) << name;
    EXPECT_LE(brightest, 4) << name;
  }
}

// The colour of a 10 x 10 block, averaged, for comparing tiles as the eye does.
std::array<int, 3> BlockColour(const Picture& p, int left, int top) {
  const kit::Palette& palette = MasterPalette();
  std::array<int, 3> sum{};
  for (int y = top; y < top + 10; ++y)
    for (int x = left; x < left + 10; ++x)
      for (int k = 0; k < 3; ++k) sum[k] += palette[p.pixels[static_cast<std::size_t>(y) * p.width + x] * 3 + k];
  // A block has 100 pixels, so this is the mean of each component, rounded down.
  return {sum[0] / 100, sum[1] / 100, sum[2] / 100};
}

// Cuts each picture into 4 x 4 tiles of 80 x 50 pixels and each tile into 40 blocks, then compares
// all 120 pairs of tiles block by block. Averaging hides fine dither, so tiles must differ in a
// way that shows at a glance.
TEST_F(ArtworkTest, EveryPuzzleTileLooksDifferentFromEveryOther) {
  for (const char* list : {"extra.fil", "winner.fil", "back.fil", "hs.fil"}) {
    for (const std::string& name : ListNames(list)) {
      if (name == "panel1.pcx") continue;  // never taken for the puzzle from a list of several
      const Picture& p = Find(name);
      std::vector<std::vector<std::array<int, 3>>> tiles(16);
      for (int t = 0; t < 16; ++t)
        for (int by = 0; by < 5; ++by)
          for (int bx = 0; bx < 8; ++bx) tiles[t].push_back(BlockColour(p, t % 4 * 80 + bx * 10, t / 4 * 50 + by * 10));
      int closest = 1 << 30, closestA = 0, closestB = 0;
      for (int a = 0; a < 16; ++a)
        for (int b = a + 1; b < 16; ++b) {
          int differing = 0;
          for (std::size_t i = 0; i < tiles[a].size(); ++i) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d += std::abs(tiles[a][i][k] - tiles[b][i][k]);
            // A block counts as different when its three component differences add up to 12 or
            // more, for example 4 in each.
            differing += d >= 12 ? 1 : 0;
          }
          // Keeps the most similar pair, so one check covers all pairs and the message names the
          // two tiles to look at.
          if (differing < closest) {
            closest = differing;
            closestA = a;
            closestB = b;
          }
        }
      // Blocks of a tile whose colour differs plainly from the same block of the other tile.
      EXPECT_GE(closest, std::string(list) == "extra.fil" ? 6 : 2) << name << ": tiles " << closestA << " and " << closestB;
    }
  }
}

}  // namespace
}  // namespace zorbles::art
