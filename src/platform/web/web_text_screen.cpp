// The page's text screen: the element beside the canvas, in the colours the program sets, cleared
// when it clears. The program writes to it directly, so a clear or a line not yet ended shows at
// once.
#include "platform/kit/text_screen.h"

extern "C" {
// web_page.js.
void zw_text_print(const char* text);
void zw_text_colours(int foreground, int background);
void zw_text_clear();
}

namespace kit {

void TextPrint(const std::string& text) { zw_text_print(text.c_str()); }
void TextColours(TextColour foreground, TextColour background) {
  zw_text_colours(static_cast<int>(foreground), static_cast<int>(background));
}
void TextClear() { zw_text_clear(); }
// The end screen keeps the colours the program left.
void TextRestoreTerminal() {}
// No key is awaited: the page stays as the program left it.
void TextWaitKey(double) {}

}  // namespace kit
