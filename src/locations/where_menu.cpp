// The Where menu, through which a command picks its point: a star, a
// unique location typed in, or one of the marked slots.
#include <string>

#include "entry/entry.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "screen/screen.hpp"
#include "text/text.hpp"

namespace vespra {

void UniqueLocation(const std::string& title, double& latitude, double& longitude, std::string& name) {
    name = "UNIQUE";
    AskUniqueLocation(title, latitude, longitude);
}

void LocationFromSlot(int slotDigit, double& latitude, double& longitude, std::string& name) {
    const bool known = slotDigit >= 1 && slotDigit <= 3;
    const LocationSlot& slot = LocationSlots[static_cast<std::size_t>(known ? slotDigit : 0)];
    if (known && slot.inUse) {
        DoneFlag = true;
        latitude = slot.latitude;
        longitude = slot.longitude;
        // The slot's number names it here, not the name it was stored with.
        name = "Location " + IntegerText(slotDigit);
    } else {
        CancelFlag = true;
        ShowMessage("CAN`T: no Location " + IntegerText(slotDigit));
    }
}

void WhereMenu(const std::string& title, double& latitude, double& longitude, std::string& name) {
    ClearMenu();
    DoneFlag = false;
    CancelFlag = false;
    do {
        MenuTable.title = (title + " Where Menu").substr(0, 40);
        SetMenuItem(1, "a STAR", 'S');
        SetMenuItem(2, "a UNIQUE location", 'U');
        SetMenuItem(3, "at LOCATION 1", '1');
        SetMenuItem(4, "at LOCATION 2", '2');
        SetMenuItem(5, "at LOCATION 3", '3');
        SetMenuItem(6, "CANCEL", 'X', KeyF9);
        DrawMenu();
        WaitForKey();
        if (ItemChosen(1)) AskStar(title, latitude, longitude, name);
        else if (ItemChosen(2)) UniqueLocation("UNIQUE", latitude, longitude, name);
        else if (ItemChosen(3)) LocationFromSlot(1, latitude, longitude, name);
        else if (ItemChosen(4)) LocationFromSlot(2, latitude, longitude, name);
        else if (ItemChosen(5)) LocationFromSlot(3, latitude, longitude, name);
        else if (ItemChosen(6)) CancelFlag = true;
    } while (!DoneFlag && !CancelFlag);
}

}  // namespace vespra
