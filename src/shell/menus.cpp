// The menu tree: the Main Menu and the option menus under it.
#include "display/display.hpp"
#include "entry/entry.hpp"
#include "shell/shell.hpp"
#include "world/records.hpp"

namespace vespra {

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
        // A command that ends on the display asked for it; the loop lives up here.
        if (DisplayRequested) {
            DisplayRequested = false;
            Display();
        }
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
