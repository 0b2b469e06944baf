/*
 * Checks the drawing kit through its own calls: video modes, pages, the palette, the rendered
 * frame with the mouse pointer, and PCX pictures. Each test starts in mode 19 with pages 0 to 5
 * present, then reads results back as pixels, palette bytes, frame colours, status codes or trace
 * text. The kit keeps its state in the one object behind Kit(), so the order of calls within a
 * test matters: colour and page have to be set before the drawing that uses them.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/display/frame.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_state.h"
#include "platform/pcx/pcx.h"
#include "support/virtual_host.h"

namespace {

using kit::Kit;

class KitPagesTest : public testing_support::VirtualHostTest {
 protected:
  // The mode set supplies page 0 and the loop adds pages 1 to 5, so a test that needs an absent
  // page has to pick a higher number or free one.
  void SetUp() override {
    VirtualHostTest::SetUp();
    ASSERT_EQ(kit::SetVideoMode(19), 19);
    for (int p = 1; p <= 5; ++p) ASSERT_EQ(kit::AllocVirtualPage(p), 0);
  }
};

TEST_F(KitPagesTest, ModeSetGivesAClearPageZeroAndTheTextModeTakesItAway) {
  EXPECT_EQ(kit::GetVideoMode(), 19);
  EXPECT_EQ(kit::ReadPixel(0, 0), 0);
  EXPECT_EQ(kit::SetVideoMode(-1), 19);
  EXPECT_EQ(kit::SetVideoMode(3), 3);
  // In mode 3 the page pointer itself is null, so the fill and the read below have to cope without
  // a page; the read then answers 0.
  EXPECT_EQ(Kit().pages[0], nullptr);
  kit::SetColor(4);
  kit::FillRect(0, 319, 0, 199);  // no page to draw on: nothing happens
  EXPECT_EQ(kit::ReadPixel(5, 5), 0);
}

// Mode numbers are decimal: 19 is 0x13, the 320 by 200 mode with 256 colours, while plain 13 is
// another mode and is refused even with a second argument of 1.
TEST_F(KitPagesTest, TestVideoModeKnowsTheModesItCanOpen) {
  EXPECT_NE(kit::TestVideoMode(19, 6), 0);
  EXPECT_NE(kit::TestVideoMode(3, 1), 0);
  EXPECT_EQ(kit::TestVideoMode(19, 65), 0);
  EXPECT_EQ(kit::TestVideoMode(19, 0), 0);
  EXPECT_EQ(kit::TestVideoMode(13, 1), 0);
}

TEST_F(KitPagesTest, CopyPageAndEraseWorkOnWholePages) {
  kit::SetActivePage(2);
  kit::SetColor(9);
  // The bounds come as both x values, then both y values, and (15, 15) lies inside this square.
  kit::FillRect(10, 20, 10, 20);
  kit::CopyPage(2, 0);
  kit::SetActivePage(0);
  EXPECT_EQ(kit::ReadPixel(15, 15), 9);
  kit::EraseActivePage();
  EXPECT_EQ(kit::ReadPixel(15, 15), 0);
  // These three calls have no expectation after them: they pass by returning normally, with a
  // missing page, a negative source and a huge destination.
  kit::CopyPage(2, 40);  // not allocated
  kit::CopyPage(-1, 0);
  kit::CopyPage(2, INT_MAX);
}

TEST_F(KitPagesTest, PagesAreRememberedAndOutOfRangeNumbersIgnored) {
  kit::SetHiddenPage(1);
  kit::SetVisualPage(0);
  kit::SetActivePage(3);
  kit::SetActivePage(64);
  kit::SetVisualPage(-2);
  EXPECT_EQ(kit::GetHiddenPage(), 1);
  EXPECT_EQ(kit::GetVisualPage(), 0);
  EXPECT_EQ(kit::GetActivePage(), 3);
  EXPECT_EQ(kit::FreeVirtualPage(0), 1);
  // Freeing the active page succeeds and leaves no page behind the active number, which the fill
  // below then meets.
  EXPECT_EQ(kit::FreeVirtualPage(3), 0);
  kit::SetColor(1);
  kit::FillRect(0, 5, 0, 5);  // the active page is gone: no write
  EXPECT_EQ(kit::ReadPixel(1, 1), 0);
}

TEST_F(KitPagesTest, PaletteCallsStayInsideTheRegisters) {
  std::array<std::uint8_t, 768> colours{};
  for (int i = 0; i < 768; ++i) colours[i] = static_cast<std::uint8_t>(i % 64);
  kit::WritePalette(0, 256, colours.data());
  std::array<std::uint8_t, 768> back{};
  kit::ReadPalette(0, 256, back.data());
  EXPECT_EQ(back, colours);
  std::array<std::uint8_t, 6> two{};
  kit::ReadPalette(255, 2, two.data());  // only register 255 exists
  // Register 255 starts at byte 3 * 255 = 765, which holds 765 % 64 = 61. The second triple has no
  // register to come from, so two[3] keeps its 0.
  EXPECT_EQ(two[0], colours[765]);
  EXPECT_EQ(two[3], 0);
  kit::WritePalette(-1, 2, two.data());  // only register 0 is written
  kit::ReadPalette(0, 1, back.data());
  // The triple for register -1 is dropped, so register 0 takes the second one, which starts with
  // 0. Clipping the start without also advancing the source would store 61 here.
  EXPECT_EQ(back[0], two[3]);
  // First plus count exceeds the int range here, so the clipping cannot rely on that plain sum.
  kit::ReadPalette(INT_MAX, INT_MAX, back.data());
  kit::WritePalette(INT_MIN, INT_MAX, colours.data());
  kit::SetPaletteEntry(7, 70, 1, 2);
  // Register 7 starts at byte 21, and a component keeps its low six bits, so 70 is stored as 6.
  EXPECT_EQ(Kit().palette[21], 70 & 63);
}

TEST_F(KitPagesTest, FramePansInStepsOfFourAndDrawsThePointerOverThePage) {
  kit::SetColor(12);
  kit::PlotPoint(8, 1);
  kit::PanScreen(7, 1);  // the origin moves to (4, 1)
  std::vector<std::uint32_t> frame(64000);
  kit::RenderFrame(Kit(), false, 0, 0, frame.data());
  const std::uint32_t red = frame[4];  // (8, 1) now shows at (4, 0)
  EXPECT_EQ(red, 0xFFFF5555u);
  EXPECT_EQ(frame[0], 0xFF000000u);

  kit::PanScreen(0, 0);
  // Sixteen words of screen mask come first, then sixteen of xor mask, with bit 15 as the leftmost
  // pixel. In row 0 the pixels are therefore cleared and xored, cleared only, then left alone.
  const std::array<std::uint16_t, 32> block = [] {
    std::array<std::uint16_t, 32> m{};
    for (int r = 0; r < 16; ++r) m[r] = r < 2 ? 0x3FFF : 0xFFFF;  // two rows cleared at the left
    for (int r = 16; r < 32; ++r) m[r] = r == 16 ? 0x8000 : 0;     // one pixel xored
    return m;
  }();
  kit::MouseCursorShape(block.data(), 0, 0);
  kit::SetColor(2);
  kit::FillRect(0, 319, 0, 199);
  kit::RenderFrame(Kit(), true, 100, 50, frame.data());
  EXPECT_EQ(frame[50 * 320 + 100], 0xFFFFFFFFu);      // 0 xor 15: white
  EXPECT_EQ(frame[50 * 320 + 101], 0xFF000000u);      // cleared by the screen mask
  EXPECT_EQ(frame[50 * 320 + 102], 0xFF00AA00u);      // untouched green
  EXPECT_EQ(kit::ReadPixel(100, 50), 2);             // never in page memory
}

// A driver reset shows the arrow, whatever shape came before: tip at the hot spot, a black
// outline, white inside, the screen through everywhere else in its box.
TEST_F(KitPagesTest, MouseResetInstallsTheArrowWithItsTipAtTheHotSpot) {
  const std::array<std::uint16_t, 32> solid{};  // all zeros: a black square
  // Both the shape and its hot spot must be replaced: with (8, 8) still in force the box would
  // start at (92, 42), not at (100, 50).
  kit::MouseCursorShape(solid.data(), 8, 8);
  ASSERT_EQ(kit::MouseInit(), 2);
  kit::SetColor(2);
  kit::FillRect(0, 319, 0, 199);
  std::vector<std::uint32_t> frame(64000);
  kit::RenderFrame(Kit(), true, 100, 50, frame.data());
  const auto at = [&](int dx, int dy) { return frame[(50 + dy) * 320 + 100 + dx]; };
  constexpr std::uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu, kGreen = 0xFF00AA00u;
  struct Case {
    int dx, dy;
    std::uint32_t colour;
  };
  for (const Case c : {Case{0, 0, kBlack}, Case{1, 0, kGreen}, Case{-1, 0, kGreen}, Case{0, -1, kGreen},
                       Case{1, 2, kWhite}, Case{1, 12, kWhite}, Case{0, 13, kBlack}, Case{8, 9, kWhite},
                       Case{9, 9, kBlack}, Case{10, 9, kGreen}, Case{6, 14, kWhite}, Case{15, 15, kGreen}}) {
    EXPECT_EQ(at(c.dx, c.dy), c.colour) << c.dx << "," << c.dy;
  }
  // The square would cover all 16 * 16 = 256 pixels of the box, so the upper bound also proves
  // that the old shape is gone.
  int covered = 0;
  for (int dy = 0; dy < 16; ++dy)
    for (int dx = 0; dx < 16; ++dx) covered += at(dx, dy) != kGreen ? 1 : 0;
  EXPECT_GT(covered, 60);
  EXPECT_LT(covered, 128);  // an arrow, not the square
}

class ShowPcxTest : public KitPagesTest {
 protected:
  void SetUp() override {
    KitPagesTest::SetUp();
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    dir_ = std::filesystem::temp_directory_path() / ("zorbles-pcx-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    KitPagesTest::TearDown();
  }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const auto path = (dir_ / name).string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the caller opens the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(ShowPcxTest, ShowsAtTheCursorAndLoadsThePalette) {
  std::vector<std::uint8_t> pixels(4 * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i + 1);
  kit::Palette palette{};
  palette[3 * 5] = 63;
  const std::string file = Write("small.pcx", kit::pcx::Encode(pixels.data(), 4, 3, palette));
  kit::MoveTo(318, 198);  // partly off the page
  EXPECT_EQ(kit::ShowPcx(file, 0), 0);
  EXPECT_EQ(kit::ReadPixel(318, 198), 1);
  // Only the top left 2 by 2 pixels fit on the page. The corner shows picture pixel (1, 1), which
  // is index 1 * 4 + 1 = 5 and so has the value 6.
  EXPECT_EQ(kit::ReadPixel(319, 199), 6);
  EXPECT_EQ(Kit().palette[15], 63);
  EXPECT_NE(trace().find("picture \"" + file + "\" 0"), std::string::npos);
}

// Status 1 means the file could not be opened or read as an ordinary file, and 2 that its content
// or size was refused.
TEST_F(ShowPcxTest, StatusSaysWhyAPictureWasNotShown) {
  EXPECT_EQ(kit::ShowPcx((dir_ / "absent.pcx").string(), 0), 1);
  EXPECT_EQ(kit::ShowPcx(Write("text.pcx", {'h', 'e', 'l', 'l', 'o'}), 0), 2);
  EXPECT_EQ(kit::ShowPcx(dir_.string(), 0), 1);  // a folder is no picture file
  EXPECT_EQ(kit::ShowPcx("/proc/self/mem", 0), 1);  // nor is one that cannot be read
  EXPECT_EQ(kit::ShowPcx("/dev/zero", 0), 1);
  // Longer than any picture we keep can be: refused by its size, without reading it.
  const std::string huge = Write("huge.pcx", {10});
  // The shift is done in uintmax_t because 3 << 30, which is 3 GiB, does not fit a 32-bit int.
  std::filesystem::resize_file(huge, std::uintmax_t{3} << 30);
  EXPECT_EQ(kit::ShowPcx(huge, 0), 2);
}

TEST_F(ShowPcxTest, TheLargestPictureFileIsReadAndOneByteMoreIsNot) {
  std::vector<std::uint8_t> file = kit::pcx::Encode(std::vector<std::uint8_t>(4).data(), 2, 2, kit::Palette{});
  // The padding adds zeros after a valid picture, so only the length changes between the two
  // calls: the limit itself is accepted and one byte more gives status 2.
  file.resize(kit::pcx::kMaxFileBytes);
  EXPECT_EQ(kit::ShowPcx(Write("largest.pcx", file), 0), 0);
  file.push_back(0);
  EXPECT_EQ(kit::ShowPcx(Write("larger.pcx", file), 0), 2);
}

}  // namespace
