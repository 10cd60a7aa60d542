// The menu engine: one menu table, drawn on a cleared screen, answered by
// hot keys; and the flags through which menus and commands report.
#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "screen/screen.hpp"

namespace vespra {

MenuRecord MenuTable;
int MenuKey = 0;
bool DoneFlag = false, CancelFlag = false, QuitFlag = false;
bool InvalidFlag = false;
bool DisplayRequested = false;
std::string CommandTitle;
kit::Rect MenuArea;

void ClearMenu() {
    for (auto& item : MenuTable.items) item = MenuItem{};
}

void SetMenuItem(int row, const std::string& text, char hotKey, int altKey) {
    if (row < 1 || row > 10) return;
    MenuItem& item = MenuTable.items[static_cast<std::size_t>(row)];
    item.text = text.substr(0, 40);
    item.HotKey = hotKey;
    item.AltKey = altKey;
}

void MenuScreen() {
    kit::SelectWindow(*ScreenWindow);
    kit::PenColour(0);
    kit::PaintRect(ScreenRect);
    kit::Rect banner;
    kit::SetRect(banner, 1, 1, ScreenRect.right, 18);
    kit::PenColour(ColourTable[StripText]);
    kit::BackColour(ColourTable[StripBack]);
    kit::EraseRect(banner);
    kit::BannerDecoration(banner, 8, 12);
    kit::MoveTo(5, 11);
    kit::TextAlign(kit::AlignLeft, kit::AlignMiddle);
    kit::DrawText("SUPER VESPRA");
    kit::PenColour(ColourTable[WindowText]);
    kit::BackColour(ColourTable[WindowBack]);
    kit::SetRect(MenuArea, 1, 25, ScreenRect.right, ScreenRect.bottom);
    kit::EraseRect(MenuArea);
    kit::FrameDecoration(MenuArea, 4, 5);
    int cx = ScreenRect.right / 2;
    kit::MoveTo(cx, 35);
    kit::TextAlign(kit::AlignCentre, kit::AlignMiddle);
    kit::PenColour(ColourTable[WindowTitle]);
}

void DrawMenu() {
    MenuScreen();
    kit::DrawText(MenuTable.title.substr(0, 40));
    kit::PenColour(ColourTable[WindowText]);
    int cx = ScreenRect.right / 2;
    for (int i = 1; i <= 10; ++i) {
        const MenuItem& item = MenuTable.items[static_cast<std::size_t>(i)];
        kit::MoveTo(cx - 80, 35 + 15 * i);
        kit::TextAlign(kit::AlignLeft, kit::AlignMiddle);
        kit::DrawText(std::string(1, item.HotKey) + "  " + item.text);
    }
}

void WaitForKey() {
    while (!bios::KeyPressed()) {}
    MenuKey = ReadKeyCode();
}

void ToggleWithWord(bool& flag, std::string& word) {
    DoneFlag = true;
    if (flag) {
        flag = false;
        word = "ON";
    } else {
        flag = true;
        word = "OFF";
    }
}

}  // namespace vespra
