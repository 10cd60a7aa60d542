// Start-up: the star data file and its index, opened once and kept open.
#include "disk/disk.hpp"
#include "stars/stars.hpp"

namespace vespra {

void OpenStarFiles() {
    ResetPageCache();
    OpenDataFile(owners::StarData, DataDiskFile("RUDEZOD.DAT"), StarRecordLength);
    if (!OpenResult) FatalStartupError("no RUDEZOD.DAT file");
    OpenKeyIndex(owners::StarIndex, DataDiskFile("RUDEZOD.NDX"), MaxKeyLength, false);
    if (!OpenResult) FatalStartupError("no RUDEZOD.NDX file");
    LoadStarTable(DataDiskFile("RUDEZOD.TAB"));
}

}  // namespace vespra
