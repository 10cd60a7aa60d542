// The menu runner: one loop for every menu of the program. A menu is a
// title, its rows (a hot key, a second key, the text or a toggle's word, what
// choosing it does) and when its flags are put back to false.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace vespra {

// When a menu clears DoneFlag and CancelFlag (and QuitFlag, for a menu that
// ends on it): once before its first pass, or at the start of every pass.
enum class FlagReset { Once, EveryPass };

// What ends a menu: DoneFlag or CancelFlag (a sub-menu or a command's menu),
// or QuitFlag (the Main Menu).
enum class MenuEnd { DoneOrCancel, Quit };

struct MenuRow {
    MenuRow(std::string rowText, char hotKey, std::function<void()> whenChosen)
        : text(std::move(rowText)), key(hotKey), action(std::move(whenChosen)) {}
    MenuRow(std::string rowText, char hotKey, int secondKey, std::function<void()> whenChosen)
        : text(std::move(rowText)), key(hotKey), altKey(secondKey), action(std::move(whenChosen)) {}

    std::string text;                   // a toggle's text ends before its word
    char key = ' ';                     // the hot key shown before the text; a blank chooses nothing
    int altKey = ' ';                   // a second key code that chooses the row (F9, F10), or a blank
    std::function<void()> action;       // what choosing the row does; none leaves the flags as they are
    const std::string* word = nullptr;  // a toggle's word, read afresh on every pass
};

struct MenuPlan {
    explicit MenuPlan(std::string menuTitle, std::vector<MenuRow> menuRows = {}, FlagReset flagReset = FlagReset::Once,
                      MenuEnd menuEnd = MenuEnd::DoneOrCancel)
        : title(std::move(menuTitle)), rows(std::move(menuRows)), reset(flagReset), end(menuEnd) {}

    std::string title;
    std::vector<MenuRow> rows;  // rows 1, 2, ... of the menu table, at most 10
    FlagReset reset;
    MenuEnd end;
    std::vector<MenuRow> unlisted;    // keys that act without a row on the screen (their text is unused)
    std::function<void()> afterPass;  // run after every key, whether it chose a row or not
};

// A toggle row: "text WORD"; choosing it flips the flag and its word (and
// sets DoneFlag), then runs `then`.
MenuRow ToggleRow(std::string text, char key, bool& flag, std::string& word, std::function<void()> then = {});
// A row "text WORD" whose word its owner keeps: choosing it runs `action`,
// which flips the owner's switch and word.
MenuRow WordRow(std::string text, char key, const std::string& word, std::function<void()> action);

// The CANCEL row every sub-menu ends with: X or F9 sets CancelFlag.
MenuRow CancelRow();

// Shows the menu and answers its keys until it ends. The table is cleared
// once; title and rows are written again on every pass, since a sub-menu
// fills the same table. A key that chooses no row keeps the menu open.
void RunMenu(const MenuPlan& plan);

}  // namespace vespra
