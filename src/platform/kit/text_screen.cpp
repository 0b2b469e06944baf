/*
 * Writes text to standard output through stdio and flushes after each write, so text without a
 * newline shows at once. TextColours sets a flag that TextRestoreTerminal checks, so the reset
 * sequence goes out only after colours did. TextWaitKey changes the input's mode for one wait and
 * then puts it back.
 */
#include "platform/kit/text_screen.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

namespace kit {
namespace {

bool OnTerminal() { return isatty(STDOUT_FILENO) != 0; }

bool coloured = false;

// The enum's numbers are not ANSI's: blue is 1 there and 4 here, so blue on light grey goes out as
// 34;47.
int AnsiColour(TextColour c) {
  switch (c) {
    case TextColour::kBlack: return 0;
    case TextColour::kBlue: return 4;
    case TextColour::kLightGrey: return 7;
  }
  return 7;
}

}  // namespace

void TextPrint(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
}

void TextColours(TextColour foreground, TextColour background) {
  if (!OnTerminal()) return;
  std::printf("\x1b[3%d;4%dm", AnsiColour(foreground), AnsiColour(background));
  std::fflush(stdout);
  coloured = true;
}

void TextClear() {
  if (!OnTerminal()) return;
  TextPrint("\x1b[2J\x1b[H");
}

void TextRestoreTerminal() {
  if (!coloured) return;
  TextPrint("\x1b[0m");
  coloured = false;
}

void TextWaitKey(double seconds) {
  if (isatty(STDIN_FILENO) == 0 || seconds <= 0) return;
  termios saved{};
  const bool raw = tcgetattr(STDIN_FILENO, &saved) == 0;
  if (raw) {
    termios keys = saved;
    // Without ICANON a key arrives before Enter is pressed; without ECHO it is not printed.
    keys.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &keys);
  }
  pollfd in{STDIN_FILENO, POLLIN, 0};
  if (poll(&in, 1, static_cast<int>(seconds * 1000)) > 0) {
    char c;
    if (read(STDIN_FILENO, &c, 1) < 0) c = 0;
  }
  if (raw) tcsetattr(STDIN_FILENO, TCSANOW, &saved);
}

}  // namespace kit
