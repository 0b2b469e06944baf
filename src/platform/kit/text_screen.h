#pragma once
// The text screen of the start-up mode: standard output. Colours and clearing are sent as ANSI
// sequences only when standard output is a terminal; otherwise the text is plain. The page has
// a text screen of its own (web/web_text_screen.cpp).
#include <string>
#include <vector>

namespace kit {

enum class TextColour { kBlack = 0, kBlue = 1, kLightGrey = 7 };

void TextPrint(const std::string& text);  // as written; "\n" ends a line
void TextColours(TextColour foreground, TextColour background);
void TextClear();
// Gives the terminal back its own colours when the program ends.
void TextRestoreTerminal();
// A box of line-drawing characters, `rows` by `columns`, written from the start of the current
// line, holding `lines` from its second row on.
void TextBox(int rows, int columns, const std::vector<std::string>& lines);
// Waits for a key on the terminal, at most `seconds`; returns at once when standard input is not one.
void TextWaitKey(double seconds);

}  // namespace kit
