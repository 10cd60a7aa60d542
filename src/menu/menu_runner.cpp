// The menu runner: clear the table, then until the menu ends: reset the
// flags if the menu does so on every pass, fill and draw the table, wait for
// a key and do what the chosen row says.
#include "menu/menu_runner.hpp"

#include <utility>

#include "menu/menu.hpp"
#include "screen/screen.hpp"

namespace vespra {

namespace {

bool KeyChooses(const MenuRow& row) {
    if (row.key != ' ' && MenuKey() == static_cast<unsigned char>(row.key)) return true;
    return row.altKey != ' ' && MenuKey() == row.altKey;
}

void ResetFlags(MenuEnd end) {
    SetDoneFlag(false);
    SetCancelFlag(false);
    if (end == MenuEnd::Quit) SetQuitFlag(false);
}

bool Ended(MenuEnd end) { return end == MenuEnd::Quit ? QuitFlag() : DoneFlag() || CancelFlag(); }

void Choose(const MenuRow& row) {
    if (row.action) row.action();
}

}  // namespace

MenuRow ToggleRow(std::string text, char key, bool& flag, std::string& word, std::function<void()> then) {
    MenuRow row(std::move(text), key, [&flag, &word, then = std::move(then)] {
        ToggleWithWord(flag, word);
        if (then) then();
    });
    row.word = &word;
    return row;
}

MenuRow WordRow(std::string text, char key, const std::string& word, std::function<void()> action) {
    MenuRow row(std::move(text), key, std::move(action));
    row.word = &word;
    return row;
}

MenuRow CancelRow() {
    return {"CANCEL", 'X', KeyF9, [] { SetCancelFlag(true); }};
}

void RunMenu(const MenuPlan& plan) {
    ClearMenu();
    if (plan.reset == FlagReset::Once) ResetFlags(plan.end);
    do {
        if (plan.reset == FlagReset::EveryPass) ResetFlags(plan.end);
        SetMenuTitle(plan.title);
        for (std::size_t i = 0; i < plan.rows.size(); ++i) {
            const MenuRow& row = plan.rows[i];
            SetMenuItem(static_cast<int>(i) + 1, row.word ? row.text + *row.word : row.text, row.key, row.altKey);
        }
        DrawMenu();
        WaitForKey();
        bool chosen = false;
        for (const std::vector<MenuRow>* rows : {&plan.rows, &plan.unlisted}) {
            for (std::size_t i = 0; i < rows->size() && !chosen; ++i) {
                if (!KeyChooses((*rows)[i])) continue;
                chosen = true;
                Choose((*rows)[i]);
            }
        }
        if (plan.afterPass) plan.afterPass();
    } while (!Ended(plan.end));
}

}  // namespace vespra
