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
// Every part reads them; only this folder writes them (through the names in
// namespace owners below), and the other parts through the functions that
// follow, so each write says what it means.
extern const MenuRecord& MenuTable;
extern const int& MenuKey;  // the key the last WaitForKey read
extern const bool& DoneFlag;
extern const bool& CancelFlag;
extern const bool& QuitFlag;
// Set by a command that ends by going to the display; the Main Menu clears
// it and enters the display loop, which lives above every command.
extern const bool& DisplayRequested;
extern const std::string& CommandTitle;  // the title of the command's entry window
extern const kit::Rect& MenuArea;        // the framed area below the banner

void SetDoneFlag(bool on = true);
void SetCancelFlag(bool on = true);
void SetQuitFlag(bool on = true);
void SetDisplayRequested(bool on = true);
// Ends the menu whose row ran a dialog: DoneFlag when the dialog gave its
// result, CancelFlag when it was cancelled, so the menus above end as well.
void EndMenuRow(bool completed);
void SetCommandTitle(const std::string& title);
// The flags clear, no key read, no command title: as start-up leaves them.
void ResetMenuState();

void ClearMenu();
void SetMenuItem(int row, const std::string& text, char hotKey, int altKey = ' ');
void MenuScreen();
void DrawMenu();
void WaitForKey();
void ToggleWithWord(bool& flag, std::string& word);

namespace owners {
extern MenuRecord& MenuTable;
extern int& MenuKey;
extern bool& DoneFlag;
extern bool& CancelFlag;
extern bool& QuitFlag;
extern bool& DisplayRequested;
extern std::string& CommandTitle;
extern kit::Rect& MenuArea;
}  // namespace owners

}  // namespace vespra
