// "Mark a LOCATION": a slot number, then a star or a unique location for it.
#include <string>

#include "entry/entry.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "menu/menu_runner.hpp"

namespace vespra {

void LocationNrMenu(int& slotNumber) {
    MenuPlan plan("Location Nr Menu");
    for (int slot = 1; slot <= 3; ++slot) {
        plan.rows.push_back({"location " + std::to_string(slot), static_cast<char>('0' + slot), ' ', [&slotNumber, slot] {
                                 slotNumber = slot;
                                 DoneFlag = true;
                             }});
    }
    plan.rows.push_back(CancelRow());
    RunMenu(plan);
}

void LocationTypeMenu(double& latitude, double& longitude, std::string& name) {
    RunMenu(MenuPlan("Location Type Menu",
                     {{"a STAR", 'S', [&] { AskStar(CommandTitle, latitude, longitude, name); }},
                      {"a UNIQUE location", 'U', [&] { UniqueLocation("MARK LOCATION", latitude, longitude, name); }},
                      CancelRow()}));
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
