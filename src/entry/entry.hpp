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

void OpenEntryWindow(const std::string& title);
void WriteWindowLine(int row, const std::string& text);
std::string EditField(int row, const std::string& prompt);
void ClearWindowLower();
void ShowMessage(const std::string& text);
void PressEscToContinue();

// "CONFIRM PROGRAM END": true when the user answers Y.
bool ConfirmQuit();

}  // namespace vespra
