// Putting the program's state back as start-up leaves it.
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "world/records.hpp"

namespace vespra {

void ResetProgramState() {
    SetRecordDefaults();
    DoneFlag = CancelFlag = QuitFlag = InvalidFlag = false;
    DisplayRequested = false;
    CommandTitle.clear();
    MenuKey = 0;
    owners::InputBuffer.clear();
}

}  // namespace vespra
