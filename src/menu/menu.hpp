// The menu engine: one menu table, drawn on a cleared screen and answered by
// hot keys, and the flags through which menus and commands report.
#pragma once

#include <string>

#include "base/one_based.hpp"
#include "platform/kit.hpp"

namespace vespra {

struct MenuItem {
    std::string text = " ";  // at most 40 characters
    char HotKey = ' ';
    int AltKey = ' ';  // a second key code that chooses the item (F9, F10), or a blank
};

struct MenuRecord {
    std::string title;             // at most 40 characters
    OneBased<MenuItem, 10> items;  // rows 1..10
};

// The menu's state and the flags through which menus and commands report.
// They live in this folder alone: every part reads them through the
// functions below and changes them through the setters that follow, so each
// write says what it means.
const MenuRecord& MenuTable();
int MenuKey();  // the key the last WaitForKey read
bool DoneFlag();
bool CancelFlag();
bool QuitFlag();
// Set by a command that ends by going to the display; the Main Menu clears
// it and enters the display loop, which lives above every command.
bool DisplayRequested();
const std::string& CommandTitle();  // the title of the command's entry window
const kit::Rect& MenuArea();        // the framed area below the banner

void SetDoneFlag(bool on = true);
void SetCancelFlag(bool on = true);
void SetQuitFlag(bool on = true);
void SetDisplayRequested(bool on = true);
// Ends the menu whose row ran a dialog: DoneFlag when the dialog gave its
// result, CancelFlag when it was cancelled, so the menus above end as well.
void EndMenuRow(bool completed);
void SetCommandTitle(const std::string& title);
void SetMenuTitle(const std::string& title);
// The menu's area below the banner on the current screen, as a menu screen lays it out.
void PlaceMenuArea();
// The flags clear, no key read, no command title: as start-up leaves them.
void ResetMenuState();

void ClearMenu();
void SetMenuItem(int row, const std::string& text, char hotKey, int altKey = ' ');
void MenuScreen();
void DrawMenu();
void WaitForKey();
void ToggleWithWord(bool& flag, std::string& word);

}  // namespace vespra
