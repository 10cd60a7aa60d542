// Start-up steps 6 to 12: the defaults of every subsystem, the data tables,
// the clock, and the main menu.
#include "shell/shell.hpp"

namespace vespra {

void StartUpDefaults() {}

void LoadDataAndRun() { StartUpDefaults(); }

}  // namespace vespra
