#include "entry/entry.hpp"

namespace vespra {

bool InvalidFlag = false;
std::string InputBuffer;
kit::Rect EntryWindowRect;

void OpenEntryWindow(const std::string&) {}
void WriteWindowLine(int, const std::string&) {}
std::string EditField(int, const std::string&) { return ""; }
void ClearWindowLower() {}
void ShowMessage(const std::string&) {}
void PressEscToContinue() {}
bool ConfirmQuit() { return false; }

}  // namespace vespra
