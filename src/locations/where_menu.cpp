// The Where menu, through which a command picks its point: a star, a
// unique location typed in, or one of the marked slots.
#include <optional>
#include <string>
#include <utility>

#include "entry/entry.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "menu/menu_runner.hpp"
#include "text/text.hpp"

namespace vespra {

std::optional<Place> LocationFromSlot(int slotDigit) {
    if (slotDigit >= 1 && slotDigit <= LocationSlots().Size() && LocationSlots()[slotDigit].inUse) {
        const LocationSlot& slot = LocationSlots()[slotDigit];
        // The slot's number names it here, not the name it was stored with.
        return Place{slot.latitude, slot.longitude, "Location " + IntegerText(slotDigit)};
    }
    ShowMessage("CAN`T: no Location " + IntegerText(slotDigit));
    return std::nullopt;
}

std::optional<Place> WhereMenu(const std::string& title) {
    // Every row either gives a place and ends the menu, or cancels it.
    std::optional<Place> place;
    auto pick = [&place](std::optional<Place> picked) {
        EndMenuRow(picked.has_value());
        place = std::move(picked);
    };
    RunMenu(MenuPlan((title + " Where Menu").substr(0, 40),
                     {{"a STAR", 'S', [&] { pick(AskStar(title)); }},
                      {"a UNIQUE location", 'U', [&] { pick(AskUniqueLocation("UNIQUE")); }},
                      {"at LOCATION 1", '1', [&] { pick(LocationFromSlot(1)); }},
                      {"at LOCATION 2", '2', [&] { pick(LocationFromSlot(2)); }},
                      {"at LOCATION 3", '3', [&] { pick(LocationFromSlot(3)); }},
                      CancelRow()}));
    return place;
}

}  // namespace vespra
