// "Mark a LOCATION": a slot number, then a star or a unique location for it.
#include <string>

#include "entry/entry.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "screen/screen.hpp"

namespace vespra {

void LocationNrMenu(int& slotNumber) {
    ClearMenu();
    DoneFlag = false;
    CancelFlag = false;
    do {
        MenuTable.title = "Location Nr Menu";
        SetMenuItem(1, "location 1", '1');
        SetMenuItem(2, "location 2", '2');
        SetMenuItem(3, "location 3", '3');
        SetMenuItem(4, "CANCEL", 'X', KeyF9);
        DrawMenu();
        WaitForKey();
        for (int row = 1; row <= 3; ++row) {
            if (ItemChosen(row)) {
                slotNumber = row;
                DoneFlag = true;
            }
        }
        if (ItemChosen(4)) CancelFlag = true;
    } while (!DoneFlag && !CancelFlag);
}

void LocationTypeMenu(double& latitude, double& longitude, std::string& name) {
    ClearMenu();
    DoneFlag = false;
    CancelFlag = false;
    do {
        MenuTable.title = "Location Type Menu";
        SetMenuItem(1, "a STAR", 'S');
        SetMenuItem(2, "a UNIQUE location", 'U');
        SetMenuItem(3, "CANCEL", 'X', KeyF9);
        DrawMenu();
        WaitForKey();
        if (ItemChosen(1)) AskStar(CommandTitle, latitude, longitude, name);
        else if (ItemChosen(2)) UniqueLocation("MARK LOCATION", latitude, longitude, name);
        else if (ItemChosen(3)) CancelFlag = true;
    } while (!DoneFlag && !CancelFlag);
}

void MarkLocationCommand() {
    CommandTitle = "MARK LOCATION";
    int slotNumber = 0;
    LocationNrMenu(slotNumber);
    if (CancelFlag) return;
    double latitude = 0, longitude = 0;
    std::string name;
    LocationTypeMenu(latitude, longitude, name);
    if (CancelFlag) return;
    StoreSlot(slotNumber, latitude, longitude, name);
    DisplayRequested = true;
}

}  // namespace vespra
