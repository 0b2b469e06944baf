/*
 * Holds two fixed tables: one ties each picture's file name to the function that draws it and to
 * its height, the other groups some of those names into list files. Both are built on the first
 * call and handed out by const reference, so callers share one copy that lives until the program
 * ends. The tables meet only through spelling: a name in a list has to match an entry's name
 * exactly to mean the same picture.
 */
#include "catalogue.h"

#include "artwork.h"
#include "pictures.h"
#include "game/top_bar_layout.h"

namespace zorbles::art {

// Only the top bar's strip is lower than the screen; it takes its height from the layout constant,
// so the picture follows a change of the bar.
const std::vector<CatalogueEntry>& Catalogue() {
  static const std::vector<CatalogueEntry> entries = {
      {"pemlogo.pcx", DrawLogo, kit::kScreenH},
      {"pemblue.pcx", DrawLogoBlue, kit::kScreenH},
      {"intro1.pcx", DrawIntroTitle, kit::kScreenH},
      {"intro2.pcx", DrawIntroHome, kit::kScreenH},
      {"intro3.pcx", DrawIntroTests, kit::kScreenH},
      {"intro4.pcx", DrawIntroFleet, kit::kScreenH},
      {"back1.pcx", DrawBackNebula, kit::kScreenH},
      {"back2.pcx", DrawBackRinged, kit::kScreenH},
      {"back3.pcx", DrawBackStation, kit::kScreenH},
      {"back4.pcx", DrawBackMoon, kit::kScreenH},
      {"back5.pcx", DrawBackAsteroids, kit::kScreenH},
      {"panel1.pcx", DrawBackPanel, kit::kScreenH},
      {"winner1.pcx", DrawWinnerPodium, kit::kScreenH},
      {"winner2.pcx", DrawWinnerParade, kit::kScreenH},
      {"hiscore1.pcx", DrawHighScoresDeep, kit::kScreenH},
      {"hiscore2.pcx", DrawHighScoresHorizon, kit::kScreenH},
      {"puzzle1.pcx", DrawPuzzleSaucers, kit::kScreenH},
      {"puzzle2.pcx", DrawPuzzlePortrait, kit::kScreenH},
      {"puzzle3.pcx", DrawPuzzleSystem, kit::kScreenH},
      {"pemqh.pcx", DrawHelp, kit::kScreenH},
      {"how2.pcx", DrawHowToPlay, kit::kScreenH},
      {"panelm.pcx", DrawTopBar, top_bar::kBarHeight},
      {"abcscrn.pcx", DrawLetterBoard, kit::kScreenH},
  };
  return entries;
}

const std::vector<PictureListFile>& PictureLists() {
  static const std::vector<PictureListFile> lists = {
      {"intro.fil", {"intro1.pcx", "intro2.pcx", "intro3.pcx", "intro4.pcx"}},
      {"back.fil", {"back1.pcx", "back2.pcx", "back3.pcx", "back4.pcx", "back5.pcx", "panel1.pcx"}},
      {"winner.fil", {"winner1.pcx", "winner2.pcx"}},
      {"hs.fil", {"hiscore1.pcx", "hiscore2.pcx"}},
      {"extra.fil", {"puzzle1.pcx", "puzzle2.pcx", "puzzle3.pcx"}},
  };
  return lists;
}

}  // namespace zorbles::art
