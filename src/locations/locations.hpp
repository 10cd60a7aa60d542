// Locations: the three location slots, marking them, and the Where menu by
// which every command that needs a point picks one.
#pragma once

#include <optional>
#include <string>

#include "base/one_based.hpp"
#include "world/place.hpp"

namespace vespra {

// ---- the three location slots

struct LocationSlot {
    bool inUse = false;
    std::string name;  // at most 20 characters
    double latitude = 0.0;
    double longitude = 0.0;
};

using LocationSlotTable = OneBased<LocationSlot, 3>;

// The slots as they stand; StoreSlot below fills one.
const LocationSlotTable& LocationSlots();
// Every slot empty, as start-up leaves them.
void ClearLocationSlots();

// A location is handed on as a Place: its name is at most 80 characters (a
// star's stored name, "UNIQUE", or "Location " and a slot digit). Nothing
// means cancelled. A menu that gives nothing ended on CancelFlag, which
// stays set so that the menus above it end too; a caller tests the result.

// The Main Menu's "Mark a LOCATION": a slot number, then a star or a unique
// location stored in it; ends by going to the display.
void MarkLocationCommand();
// "Location Nr Menu": slot 1 to 3, or nothing.
std::optional<int> LocationNrMenu();
// "Location Type Menu": a star or a unique location, or nothing.
std::optional<Place> LocationTypeMenu();
// Empties slot n when in use, then fills it unless the position is that of
// an emptied slot (latitude 90 or more and longitude 180 or more). The name
// is cut to 20 characters.
void StoreSlot(int slotNumber, double latitude, double longitude, const std::string& name);
// title + " Where Menu": a star, a unique location or a marked slot, or
// nothing. Callers give "SOLUTION", "SUNRISE", "SUNSET", "MUF
// TRANSMITTER", "MUF RECEIVER", "TRANSMITTER" or "RECEIVER".
std::optional<Place> WhereMenu(const std::string& title);
// The position of slot 1 to 3 named "Location " and the digit; an empty
// slot shows "CAN`T: no Location " and the digit and gives nothing.
std::optional<Place> LocationFromSlot(int slotDigit);

}  // namespace vespra
