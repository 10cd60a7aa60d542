// Main Menu commands whose parts are still to come: each returns to the
// Main Menu at once, leaving everything as it was.
#include "shell/shell.hpp"

namespace vespra {

void MufCommand() {}
void GreatCircleCommand() {}

}  // namespace vespra
