// "Mark a LOCATION": a slot number, then a star or a unique location for it.
#include <optional>
#include <string>
#include <utility>

#include "entry/entry.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "menu/menu_runner.hpp"

namespace vespra {

std::optional<int> LocationNrMenu() {
    std::optional<int> slotNumber;
    MenuPlan plan("Location Nr Menu");
    for (int slot = 1; slot <= 3; ++slot) {
        plan.rows.push_back({"location " + std::to_string(slot), static_cast<char>('0' + slot), [&slotNumber, slot] {
                                 slotNumber = slot;
                                 SetDoneFlag();
                             }});
    }
    plan.rows.push_back(CancelRow());
    RunMenu(plan);
    return slotNumber;
}

std::optional<Place> LocationTypeMenu() {
    std::optional<Place> place;
    auto pick = [&place](std::optional<Place> picked) {
        EndMenuRow(picked.has_value());
        place = std::move(picked);
    };
    RunMenu(
        MenuPlan("Location Type Menu", {{"a STAR", 'S', [&] { pick(AskStar(CommandTitle())); }},
                                        {"a UNIQUE location", 'U', [&] { pick(AskUniqueLocation("MARK LOCATION")); }},
                                        CancelRow()}));
    return place;
}

void MarkLocationCommand() {
    SetCommandTitle("MARK LOCATION");
    const std::optional<int> slotNumber = LocationNrMenu();
    if (!slotNumber) return;
    const std::optional<Place> place = LocationTypeMenu();
    if (!place) return;
    StoreSlot(*slotNumber, place->latitude, place->longitude, place->name);
    SetDisplayRequested();
}

}  // namespace vespra
