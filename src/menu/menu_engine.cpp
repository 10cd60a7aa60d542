// The menu engine: one menu table, drawn on a cleared screen, answered by
// hot keys; and the flags through which menus and commands report.
#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "screen/screen.hpp"

namespace vespra {

namespace {

// All menu state sits in one struct, so that ResetMenuState can restore the defaults with a single
// assignment.
struct MenuState {
    MenuRecord table;
    int key = 0;
    bool done = false, cancel = false, quit = false;
    bool displayRequested = false;
    std::string commandTitle;
    kit::Rect area;
};

MenuState State;

}  // namespace

const MenuRecord& MenuTable() { return State.table; }
int MenuKey() { return State.key; }
bool DoneFlag() { return State.done; }
bool CancelFlag() { return State.cancel; }
bool QuitFlag() { return State.quit; }
bool DisplayRequested() { return State.displayRequested; }
const std::string& CommandTitle() { return State.commandTitle; }
const kit::Rect& MenuArea() { return State.area; }

void SetDoneFlag(bool on) { State.done = on; }
void SetCancelFlag(bool on) { State.cancel = on; }
void EndMenuRow(bool completed) { (completed ? State.done : State.cancel) = true; }
void SetQuitFlag(bool on) { State.quit = on; }
void SetDisplayRequested(bool on) { State.displayRequested = on; }
void SetCommandTitle(const std::string& title) { State.commandTitle = title; }
void SetMenuTitle(const std::string& title) { State.table.title = title; }

void PlaceMenuArea() { kit::SetRect(State.area, 1, 25, ScreenRect().right, ScreenRect().bottom); }

void ResetMenuState() {
    const kit::Rect area = State.area;  // drawn by the last menu screen, not start-up state
    // Assigning into State, rather than replacing the object, keeps every reference above valid;
    // the title and all ten rows are emptied too.
    State = MenuState{};
    State.area = area;
}

// The title is left alone; RunMenu writes it again on every pass.
void ClearMenu() {
    for (auto& item : State.table.items) item = MenuItem{};
}

void SetMenuItem(int row, const std::string& text, char hotKey, int altKey) {
    if (row < 1 || row > State.table.items.Size()) return;
    MenuItem& item = State.table.items[row];
    item.text = text.substr(0, 40);
    item.HotKey = hotKey;
    item.AltKey = altKey;
}

void MenuScreen() {
    kit::SelectWindow(*ScreenWindow());
    kit::PenColour(0);
    kit::PaintRect(ScreenRect());
    kit::Rect banner;
    kit::SetRect(banner, 1, 1, ScreenRect().right, 18);
    kit::PenColour(ColourTable()[StripText]);
    kit::BackColour(ColourTable()[StripBack]);
    kit::EraseRect(banner);
    kit::BannerDecoration(banner, 8, 12);
    kit::MoveTo(5, 11);
    kit::TextAlign(kit::AlignLeft, kit::AlignMiddle);
    kit::DrawText("SUPER VESPRA");
    kit::PenColour(ColourTable()[WindowText]);
    kit::BackColour(ColourTable()[WindowBack]);
    PlaceMenuArea();
    kit::EraseRect(State.area);
    kit::FrameDecoration(State.area, 4, 5);
    int cx = ScreenRect().right / 2;
    kit::MoveTo(cx, 35);
    kit::TextAlign(kit::AlignCentre, kit::AlignMiddle);
    kit::PenColour(ColourTable()[WindowTitle]);
}

void DrawMenu() {
    MenuScreen();
    kit::DrawText(MenuTable().title.substr(0, 40));
    kit::PenColour(ColourTable()[WindowText]);
    int cx = ScreenRect().right / 2;
    for (int i = 1; i <= 10; ++i) {
        const MenuItem& item = MenuTable().items[i];
        kit::MoveTo(cx - 80, 35 + 15 * i);
        kit::TextAlign(kit::AlignLeft, kit::AlignMiddle);
        kit::DrawText(std::string(1, item.HotKey) + "  " + item.text);
    }
}

void WaitForKey() {
    // Polls without pausing, so nothing else in this thread runs until a key arrives.
    while (!bios::KeyPressed()) {}
    State.key = ReadKeyCode();
}

void ToggleWithWord(bool& flag, std::string& word) {
    // Ends a menu that waits for DoneFlag; one that ends on QuitFlag stays open and shows the new
    // word on its next pass.
    State.done = true;
    // Only the flag is tested, never the word: true becomes false with "ON", false becomes true
    // with "OFF". A caller must therefore set up a matching pair at the start.
    if (flag) {
        flag = false;
        word = "ON";
    } else {
        flag = true;
        word = "OFF";
    }
}

}  // namespace vespra
