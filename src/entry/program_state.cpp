// Putting the program's state back as start-up leaves it.
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "world/records.hpp"

namespace vespra {

void ResetProgramState() {
    SetRecordDefaults();
    ResetMenuState();
}

}  // namespace vespra
