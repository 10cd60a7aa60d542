// The Where menu, through which a command picks its point: a star, a
// unique location typed in, or one of the marked slots.
#include <optional>
#include <string>

#include "entry/entry.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "menu/menu_runner.hpp"
#include "text/text.hpp"

namespace vespra {

std::optional<Place> UniqueLocation(const std::string& title) {
    Place place{0, 0, "UNIQUE"};
    AskUniqueLocation(title, place.latitude, place.longitude);
    if (CancelFlag) return std::nullopt;
    return place;
}

std::optional<Place> LocationFromSlot(int slotDigit) {
    if (slotDigit >= 1 && slotDigit <= LocationSlots.Size() && LocationSlots[slotDigit].inUse) {
        const LocationSlot& slot = LocationSlots[slotDigit];
        SetDoneFlag();
        // The slot's number names it here, not the name it was stored with.
        return Place{slot.latitude, slot.longitude, "Location " + IntegerText(slotDigit)};
    }
    SetCancelFlag();
    ShowMessage("CAN`T: no Location " + IntegerText(slotDigit));
    return std::nullopt;
}

std::optional<Place> WhereMenu(const std::string& title) {
    // Every row either gives a place and ends the menu, or cancels it.
    std::optional<Place> place;
    RunMenu(MenuPlan((title + " Where Menu").substr(0, 40),
                     {{"a STAR", 'S', [&] { place = AskStar(title); }},
                      {"a UNIQUE location", 'U', [&] { place = UniqueLocation("UNIQUE"); }},
                      {"at LOCATION 1", '1', [&] { place = LocationFromSlot(1); }},
                      {"at LOCATION 2", '2', [&] { place = LocationFromSlot(2); }},
                      {"at LOCATION 3", '3', [&] { place = LocationFromSlot(3); }},
                      CancelRow()}));
    if (CancelFlag) return std::nullopt;
    return place;
}

}  // namespace vespra
