// The Where menu, through which a command picks its point: a star, a
// unique location typed in, or one of the marked slots.
#include <string>

#include "entry/entry.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "menu/menu_runner.hpp"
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
    RunMenu(MenuPlan((title + " Where Menu").substr(0, 40),
                     {{"a STAR", 'S', [&] { AskStar(title, latitude, longitude, name); }},
                      {"a UNIQUE location", 'U', [&] { UniqueLocation("UNIQUE", latitude, longitude, name); }},
                      {"at LOCATION 1", '1', [&] { LocationFromSlot(1, latitude, longitude, name); }},
                      {"at LOCATION 2", '2', [&] { LocationFromSlot(2, latitude, longitude, name); }},
                      {"at LOCATION 3", '3', [&] { LocationFromSlot(3, latitude, longitude, name); }},
                      CancelRow()}));
}

}  // namespace vespra
