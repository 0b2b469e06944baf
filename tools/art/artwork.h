#pragma once
// Every picture and picture list the game reads, drawn with the kit and written as PCX files.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/kit/page.h"

namespace zorbles::art {

struct Picture {
  std::string name;  // file name, lower case
  int width = kit::kScreenW, height = kit::kScreenH;
  std::vector<std::uint8_t> pixels;  // width * height colour indices, row by row
};

struct PictureListFile {
  std::string file;
  std::vector<std::string> names;
};

// Draws every picture. Binds a headless host to the kit for the time of the drawing and leaves
// the kit reset afterwards.
std::vector<Picture> DrawAllPictures();

// The five lists, in the order the game reads them.
const std::vector<PictureListFile>& PictureLists();

// A version-5 PCX file with the master palette.
std::vector<std::uint8_t> EncodePicture(const Picture& picture);
// One name a line, ended by carriage return and line feed as the game's own files are.
std::string ListFileText(const PictureListFile& list);

// Writes every picture and list into a folder, made if need be; false, with a message, on a write error.
bool WriteArtwork(const std::string& folder, std::string& error);
// All pictures side by side in one PNG, each under its name, for a person to look at.
bool WriteContactSheet(const std::string& file, std::string& error);
// The program's icon, `side` pixels square, as a PNG.
bool WriteIcon(const std::string& file, int side, std::string& error);

}  // namespace zorbles::art
