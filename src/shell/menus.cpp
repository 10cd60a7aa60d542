// The menu tree: the Main Menu and the Options Menu under it; the world
// options and the clock options keep their own menus.
#include "display/display.hpp"
#include "entry/entry.hpp"
#include "menu/menu_runner.hpp"
#include "shell/shell.hpp"

namespace vespra {

void MainMenu() {
    MenuPlan plan("Main Menu",
                  {{"go to DISPLAY", 'D', Display},
                   {"Load a CURVE", 'C', LoadCurveCommand},
                   {"POSITION a Curve", 'P', PositionCommand},
                   {"Mark a LOCATION", 'L', MarkLocationCommand},
                   {"SOLVE for sunrise/set", 'S', SolveCommand},
                   {"Calculate MUF", 'M', [] { MufCommand(OfferedDate()); }},
                   {"GREAT Circle Bearing", 'G', GreatCircleCommand},
                   {"set OPTIONS", 'O', OptionsMenu},
                   {"QUIT PROGRAM", 'Z', KeyF10, [] { SetQuitFlag(); }}},
                  // A command's flags never reach the next one.
                  FlagReset::EveryPass, MenuEnd::Quit);
    // X and F9 ask first, as in every other menu they cancel.
    plan.unlisted = {{"", 'X', KeyF9, [] { SetQuitFlag(ConfirmQuit()); }}};
    // A command that ends on the display asked for it; the loop lives up here.
    plan.afterPass = [] {
        if (DisplayRequested()) {
            SetDisplayRequested(false);
            Display();
        }
        if (LiveDisplayDue()) Display();
    };
    RunMenu(plan);
}

void OptionsMenu() {
    RunMenu(MenuPlan("Options Menu",
                     {{"WORLD Options", 'W', WorldOptionsMenu}, {"CLOCK Options", 'C', ClockOptionsMenu}, CancelRow()},
                     FlagReset::EveryPass));
}

}  // namespace vespra
