#include "platform/journal/picture_digest.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/files/files.h"

namespace kit::journal {
namespace {

// Far above the largest picture the game can show, and more files than any set holds.
constexpr std::size_t kMostBytes = std::size_t{8} << 20;
constexpr std::size_t kMostFiles = 1024;

// FNV-1a, 64 bits: a check against a different set, not a seal against forgery.
constexpr std::uint64_t kPrime = 0x100000001B3ull;

void Mix(std::uint64_t& h, std::string_view bytes) {
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * kPrime;
  for (int i = 0; i < 8; ++i) h = (h ^ (bytes.size() >> (8 * i) & 0xFF)) * kPrime;
}

}  // namespace

bool IsPictureFile(const std::string& name) {
  if (name.size() < 5) return false;
  std::string suffix = name.substr(name.size() - 4);
  std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
  return suffix == ".pcx" || suffix == ".fil";
}

std::uint64_t PicturesDigest(const std::string& folder) {
  // The folder is read with the system's calls: the page would carry std::filesystem for this alone.
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      struct stat info {};
      if (IsPictureFile(name) && ::stat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
        names.push_back(name);
      if (names.size() > kMostFiles) break;
    }
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const std::string& name : names) {
    Mix(h, name);
    const FileRead read = ReadWholeFile(folder + "/" + name, kMostBytes);
    Mix(h, read.status == ReadStatus::kOk ? read.bytes : "unreadable: " + read.reason);
  }
  return h;
}

std::string DigestText(std::uint64_t digest) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}

}  // namespace kit::journal
