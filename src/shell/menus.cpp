// The menu engine and the shell's menus.
#include <algorithm>

#include "display/display.hpp"
#include "entry/entry.hpp"
#include "platform/bios.hpp"
#include "shell/shell.hpp"

namespace vespra {

MenuRecord MenuTable;
int MenuKey = 0;
bool DoneFlag = false, CancelFlag = false, QuitFlag = false;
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
    while (!bios::KeyPressed()) {
    }
    MenuKey = ReadKeyCode();
}

bool ItemChosen(int row) {
    const MenuItem& item = MenuTable.items[static_cast<std::size_t>(std::clamp(row, 1, 10))];
    if (item.HotKey != ' ' && MenuKey == static_cast<unsigned char>(item.HotKey)) return true;
    return item.AltKey != ' ' && MenuKey == item.AltKey;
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

// Commands of later subsystems start from here; each returns to the Main Menu.
void LoadCurveCommand();
void PositionCommand();
void MarkLocationCommand();
void SolveCommand();
void MufCommand();
void GreatCircleCommand();
void ClockOptionsMenu();

void MainMenu() {
    ClearMenu();
    do {
        DoneFlag = false;
        CancelFlag = false;
        QuitFlag = false;
        MenuTable.title = "Main Menu";
        SetMenuItem(1, "go to DISPLAY", 'D');
        SetMenuItem(2, "Load a CURVE", 'C');
        SetMenuItem(3, "POSITION a Curve", 'P');
        SetMenuItem(4, "Mark a LOCATION", 'L');
        SetMenuItem(5, "SOLVE for sunrise/set", 'S');
        SetMenuItem(6, "Calculate MUF", 'M');
        SetMenuItem(7, "GREAT Circle Bearing", 'G');
        SetMenuItem(8, "set OPTIONS", 'O');
        SetMenuItem(9, "QUIT PROGRAM", 'Z', KeyF10);
        DrawMenu();
        WaitForKey();
        if (ItemChosen(1)) Display();
        else if (ItemChosen(2)) LoadCurveCommand();
        else if (ItemChosen(3)) PositionCommand();
        else if (ItemChosen(4)) MarkLocationCommand();
        else if (ItemChosen(5)) SolveCommand();
        else if (ItemChosen(6)) MufCommand();
        else if (ItemChosen(7)) GreatCircleCommand();
        else if (ItemChosen(8)) OptionsMenu();
        else if (ItemChosen(9)) QuitFlag = true;
        else if (MenuKey == 'X' || MenuKey == KeyF9) QuitFlag = ConfirmQuit();
        else QuitFlag = false;
    } while (!QuitFlag);
}

void OptionsMenu() {
    ClearMenu();
    do {
        DoneFlag = false;
        CancelFlag = false;
        MenuTable.title = "Options Menu";
        SetMenuItem(1, "WORLD Options", 'W');
        SetMenuItem(2, "CLOCK Options", 'C');
        SetMenuItem(3, "CANCEL", 'X', KeyF9);
        DrawMenu();
        WaitForKey();
        if (ItemChosen(1)) WorldOptionsMenu();
        else if (ItemChosen(2)) ClockOptionsMenu();
        else if (ItemChosen(3)) CancelFlag = true;
        else DoneFlag = false;
    } while (!DoneFlag && !CancelFlag);
}

void WorldOptionsMenu() {
    ClearMenu();
    DoneFlag = false;
    CancelFlag = false;
    do {
        MenuTable.title = "World Options Menu";
        SetMenuItem(1, "ROTATE the World", 'R');
        SetMenuItem(2, "LOCATION marking options", 'L');
        SetMenuItem(3, "toggle EQUATOR " + EquatorText, 'E');
        SetMenuItem(4, "toggle nite INVERT " + InvertText, 'I');
        SetMenuItem(5, "CANCEL", 'X', KeyF9);
        DrawMenu();
        WaitForKey();
        if (ItemChosen(1)) RotateGlobe();
        else if (ItemChosen(2)) LocationMarkOptionsMenu();
        else if (ItemChosen(3)) ToggleWithWord(ShowEquator, EquatorText);
        else if (ItemChosen(4)) ToggleWithWord(NightInvert, InvertText);
        else if (ItemChosen(5)) CancelFlag = true;
        else DoneFlag = false;
    } while (!DoneFlag && !CancelFlag);
}

void LocationMarkOptionsMenu() {
    ClearMenu();
    DoneFlag = false;
    CancelFlag = false;
    do {
        MenuTable.title = "Location Mark Options Menu";
        SetMenuItem(1, "USE an X", 'U');
        SetMenuItem(2, "use CROSSHAIRS", 'C');
        SetMenuItem(3, "use BOTH crosshairs and X", 'B');
        SetMenuItem(4, "CANCEL", 'X', KeyF9);
        DrawMenu();
        WaitForKey();
        if (ItemChosen(1)) {
            MarkWithX = true;
            MarkWithCrosshairs = false;
            DoneFlag = true;
        } else if (ItemChosen(2)) {
            MarkWithX = false;
            MarkWithCrosshairs = true;
            DoneFlag = true;
        } else if (ItemChosen(3)) {
            MarkWithX = true;
            MarkWithCrosshairs = true;
            DoneFlag = true;
        } else if (ItemChosen(4)) {
            CancelFlag = true;
        } else {
            DoneFlag = false;
        }
    } while (!DoneFlag && !CancelFlag);
}

}  // namespace vespra
