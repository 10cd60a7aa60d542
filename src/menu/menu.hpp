// The menu engine: one menu table, drawn on a cleared screen and answered by
// hot keys, and the flags through which menus and commands report.
#pragma once

#include <array>
#include <string>

#include "menu/menu.hpp"
#include "platform/kit.hpp"

namespace vespra {

struct MenuItem {
    std::string text = " ";  // at most 40 characters
    char HotKey = ' ';
    int AltKey = ' ';  // a second key code that chooses the item (F9, F10), or a blank
};

struct MenuRecord {
    std::string title;               // at most 40 characters
    std::array<MenuItem, 11> items;  // rows 1..10
};

extern MenuRecord MenuTable;
extern int MenuKey;
extern bool DoneFlag, CancelFlag, QuitFlag;
// The last parse refused the text.
extern bool InvalidFlag;
// Set by a command that ends by going to the display; the Main Menu clears
// it and enters the display loop, which lives above every command.
extern bool DisplayRequested;
extern std::string CommandTitle;
extern kit::Rect MenuArea;

void ClearMenu();
void SetMenuItem(int row, const std::string& text, char hotKey, int altKey = ' ');
void MenuScreen();
void DrawMenu();
void WaitForKey();
void ToggleWithWord(bool& flag, std::string& word);

}  // namespace vespra
