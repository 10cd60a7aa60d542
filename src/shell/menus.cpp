#include "shell/shell.hpp"

namespace vespra {

MenuRecord MenuTable;
int MenuKey = 0;
bool DoneFlag = false, CancelFlag = false, QuitFlag = false;
std::string CommandTitle;
kit::Rect MenuArea;

void ClearMenu() {}
void SetMenuItem(int, const std::string&, char, int) {}
void MenuScreen() {}
void DrawMenu() {}
void WaitForKey() {}
bool ItemChosen(int) { return false; }
void ToggleWithWord(bool&, std::string&) {}
void MainMenu() {}
void OptionsMenu() {}
void WorldOptionsMenu() {}
void LocationMarkOptionsMenu() {}

}  // namespace vespra
