// Data entry: the entry window, the message line, the parsing of typed
// values and the dialogs that ask for them.
#pragma once

#include <string>

#include "platform/kit.hpp"

namespace vespra {

// The last parse refused the text.
extern bool InvalidFlag;
// What was typed in the last field (at most 80 characters).
extern std::string InputBuffer;
// The entry window's rectangle in device pixels; its top is the rule under the title.
extern kit::Rect EntryWindowRect;

// Clears and frames the entry window inside MenuArea and writes the title
// (at most 80 characters) over a rule; rows count from that rule.
void OpenEntryWindow(const std::string& title);
// One line of text on a row of the entry window.
void WriteWindowLine(int row, const std::string& text);
// Writes the prompt on the row and collects what is typed after it: letters
// (upper case), digits, "+", "-", "." and blanks, at most 80; Backspace takes
// the last one back.  Enter sets DoneFlag, F9 sets CancelFlag; other keys are
// ignored.  Clears DoneFlag first.  Returns the text also when cancelled.
std::string EditField(int row, const std::string& prompt);
// Erases the entry window from row 8 down (the help lines of a field).
void ClearWindowLower();
// Shows the text (at most 80 characters) on the message line, swallows keys
// until Esc, then empties the line and makes the previous window current.
void ShowMessage(const std::string& text);
// ShowMessage of "press <ESC> to continue".
void PressEscToContinue();

// "CONFIRM PROGRAM END": true when the user answers Y.
bool ConfirmQuit();

}  // namespace vespra
