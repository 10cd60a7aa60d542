// The confirmation asked before the program ends.
#include "entry/entry.hpp"
#include "menu/menu.hpp"

namespace vespra {

bool ConfirmQuit() {
    bool quit = false;
    SetCommandTitle("CONFIRM PROGRAM END");
    OpenEntryWindow(CommandTitle);
    WriteWindowLine(2, "QUIT!?#! ");
    const std::string answer = EditField(3, "  are you sure [Y or N]?");
    if (!CancelFlag && answer == "Y") quit = true;
    return quit;
}

}  // namespace vespra
