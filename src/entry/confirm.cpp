// The confirmation asked before the program ends.
#include <optional>
#include <string>

#include "entry/entry.hpp"
#include "menu/menu.hpp"

namespace vespra {

bool ConfirmQuit() {
    SetCommandTitle("CONFIRM PROGRAM END");
    OpenEntryWindow(CommandTitle());
    WriteWindowLine(2, "QUIT!?#! ");
    const std::optional<std::string> answer = EditField(3, "  are you sure [Y or N]?");
    return answer == "Y";
}

}  // namespace vespra
