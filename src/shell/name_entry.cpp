/*
 * Runs the name board as a loop that reduces a keystroke or a click to one key string, so both are
 * handled by the same steps. The work name grows in a local string and is redrawn after each
 * change. Esc, Enter or the board's finish key hands it to ConfirmName, which sets playerName and
 * saves the player file.
 */
#include "shell/name_entry.h"

#include <cctype>

#include "common/game_state.h"
#include "common/input.h"
#include "platform/kit/keyboard.h"
#include "platform/kit/kit.h"
#include "platform/music/sound.h"
#include "shell/letter_board_layout.h"
#include "shell/pictures.h"
#include "shell/player_file.h"
#include "shell/pointer.h"
#include "shell/status_line.h"
#include "shell/text_util.h"

namespace zorbles {
namespace {

constexpr std::size_t kLongestName = 15;
constexpr char kEsc = 27, kEnter = 13;

bool IsPrintable(char c) { return c >= 32 && c <= 126; }

// Sets playerName from the work name (the last player's for an empty one) and saves it.
void ConfirmName(std::string workName) {
  GameState& g = G();
  workName = TrimText(workName);
  if (workName.empty()) workName = ReadLastPlayer();
  // The game keeps the name at a fixed 15 characters, while the player file below gets the trimmed
  // one.
  g.playerName = FixedText(workName, kLongestName);
  if (g.soundOn != g.FALSE) kit::PlayMusic("mbmlt255o3l64cdefgabagfedcdefgabagfedcdefgab");
  SavePlayer(workName);
  WaitMusicDone();
}

// A sixteenth and a thirty-second note that rise as the name grows.
void PlayLetterTone(int length) {
  // The second note number is twice the first: a one-letter name plays 18 and 36, a full one 32
  // and 64.
  kit::PlayMusic("mbmnt255l16n=", length + 17);
  kit::PlayMusic("mbmnt255l32n=", 2 * length + 34);
}

}  // namespace

std::string NameKey(const std::string& typed) {
  // No key at all, or a key reported as several characters, counts as nothing typed.
  if (typed.size() != 1) return "";
  const char c = typed[0];
  if (c == kEsc || c == kEnter) return typed;
  if (!IsPrintable(c)) return "";
  return std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
}

void LetterBoardKey(int x, int y, std::string& key) {
  // The loop runs on after a match, so that the later of two overlapping keys wins: (22, 25) lies
  // on both A and S, and gives S.
  for (const letter_board::Key& k : letter_board::kKeys) {
    if (PointInRect(x, y, k.rect.minX, k.rect.maxX, k.rect.minY, k.rect.maxY) != G().FALSE) {
      key = std::string(1, k.result);
    }
  }
}

void ShowNameField(const std::string& name) {
  using namespace letter_board;
  kit::SetActivePage(kit::GetVisualPage());
  kit::SetColor(12);
  kit::FillRect(kNameField.minX, kNameField.maxX, kNameField.minY, kNameField.maxY);
  kit::SetColor(15);
  kit::SetTextCell(kit::PixelToRow(kNameTextY), kit::PixelToColumn(kNameTextX));
  kit::DrawText(name, static_cast<int>(name.size()));
}

void EnterPlayerName() {
  GameState& g = G();
  HidePointer();
  kit::SetActivePage(0);
  kit::MoveTo(0, 0);
  kit::ShowPcx("abcscrn.pcx", 0);
  kit::SetVisualPage(0);
  LabelText(letter_board::kQuestion, 12, 15, letter_board::kQuestionX, letter_board::kQuestionY);
  Beep(222, 0.1);
  ShowPointer();
  kit::MouseMoveTo(215, 50);

  g.playerName = std::string(kLongestName, ' ');
  std::string workName;
  ShowNameField(workName);
  for (;;) {
    PollMouse();
    std::string key = NameKey(kit::InKey());
    // A click on a board key replaces a key typed in the same turn; a click elsewhere leaves the
    // typed one.
    if (g.leftPresses > 0) LetterBoardKey(g.mouseX, g.mouseY, key);
    if (key == std::string(1, kEsc) || key == std::string(1, kEnter)) {
      ConfirmName(workName);
      return;
    }
    // The clear result is a string of one zero character, not an empty string, so key must be
    // emptied here or the zero would be added to the name below.
    if (key == std::string(1, letter_board::kClear)) {
      workName.clear();
      key.clear();
      ShowNameField(workName);
    }
    // A sixteenth character and a blank at the start are dropped without a redraw or a tone.
    if (!key.empty() && workName.size() < kLongestName && !(key == " " && workName.empty())) {
      workName += key;
      ShowNameField(workName);
      if (g.soundOn != g.FALSE) PlayLetterTone(static_cast<int>(workName.size()));
    }
    // The letter's tone ends before the next key is taken.
    WaitMusicDone();
  }
}

}  // namespace zorbles
