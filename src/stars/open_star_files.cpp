// Start-up: the star data file and its index, opened once and kept open.
#include "disk/disk.hpp"
#include "stars/stars.hpp"

namespace vespra {

void OpenStarFiles() {
    ResetPageCache();
    if (!OpenStarData(DataDiskFile("RUDEZOD.DAT"))) FatalStartupError("no RUDEZOD.DAT file");
    if (!OpenStarIndex(DataDiskFile("RUDEZOD.NDX"))) FatalStartupError("no RUDEZOD.NDX file");
    LoadStarTable(DataDiskFile("RUDEZOD.TAB"));
}

}  // namespace vespra
