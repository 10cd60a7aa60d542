// "Mark a LOCATION": a slot number, then a star or a unique location for it.
#include <optional>
#include <string>

#include "entry/entry.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "menu/menu_runner.hpp"

namespace vespra {

// On a cancel slotNumber keeps the caller's value, since only the three location rows write it.
void LocationNrMenu(int& slotNumber) {
    MenuPlan plan("Location Nr Menu");
    for (int slot = 1; slot <= 3; ++slot) {
        // The action runs later, inside RunMenu, so slot is captured by value; the hot key is its
        // digit, for example '0' + 2 gives '2'.
        plan.rows.push_back({"location " + std::to_string(slot), static_cast<char>('0' + slot), [&slotNumber, slot] {
                                 slotNumber = slot;
                                 SetDoneFlag();
                             }});
    }
    plan.rows.push_back(CancelRow());
    RunMenu(plan);
}

std::optional<Place> LocationTypeMenu() {
    std::optional<Place> place;
    RunMenu(
        MenuPlan("Location Type Menu", {{"a STAR", 'S', [&] { place = AskStar(CommandTitle); }},
                                        {"a UNIQUE location", 'U', [&] { place = UniqueLocation("MARK LOCATION"); }},
                                        CancelRow()}));
    if (CancelFlag) return std::nullopt;
    return place;
}

void MarkLocationCommand() {
    SetCommandTitle("MARK LOCATION");
    int slotNumber = 0;
    LocationNrMenu(slotNumber);
    // This must come before the next menu, because RunMenu clears CancelFlag when it starts and
    // the cancel would be lost.
    if (CancelFlag) return;
    const std::optional<Place> place = LocationTypeMenu();
    // Nothing has been stored yet, so a cancel here leaves the slot's old contents in place.
    if (!place) return;
    StoreSlot(slotNumber, place->latitude, place->longitude, place->name);
    SetDisplayRequested();
}

}  // namespace vespra
