#pragma once
// The drawing of each picture. Each draws one whole picture on the kit's active page, which the
// caller has erased, with the master palette loaded.
namespace zorbles::art {

void DrawLogo();
void DrawLogoBlue();

void DrawIntroTitle();
void DrawIntroHome();
void DrawIntroTests();
void DrawIntroFleet();

void DrawBackNebula();
void DrawBackRinged();
void DrawBackStation();
void DrawBackMoon();
void DrawBackAsteroids();
void DrawBackPanel();

void DrawWinnerPodium();
void DrawWinnerParade();

void DrawHighScoresDeep();
void DrawHighScoresHorizon();

void DrawPuzzleSaucers();
void DrawPuzzlePortrait();
void DrawPuzzleSystem();

void DrawHelp();
void DrawHowToPlay();
void DrawTopBar();
void DrawLetterBoard();

}  // namespace zorbles::art
