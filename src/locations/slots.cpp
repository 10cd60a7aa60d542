// The three location slots: filling one, or leaving it empty.
#include <cstddef>
#include <string>

#include "locations/locations.hpp"

namespace vespra {

namespace {

// The position an emptied slot is given; only inUse is read afterwards.
constexpr double EmptiedLatitude = 90.0;
constexpr double EmptiedLongitude = 180.0;
constexpr std::size_t SlotNameMax = 20;

LocationSlotTable Slots;

void EmptySlot(LocationSlot& slot) {
    slot.inUse = false;
    slot.latitude = EmptiedLatitude;
    slot.longitude = EmptiedLongitude;
    slot.name.clear();
}

}  // namespace

const LocationSlotTable& LocationSlots() { return Slots; }

void ClearLocationSlots() {
    for (auto& slot : Slots) slot = LocationSlot{};
}

void StoreSlot(int slotNumber, double latitude, double longitude, const std::string& name) {
    if (slotNumber < 1 || slotNumber > 3) return;
    LocationSlot& slot = Slots[slotNumber];
    if (slot.inUse) EmptySlot(slot);
    // Kept as it always was: a position at the emptied slot's own, 90N and
    // 180E, is taken for "no location", so the slot stays empty.
    if (latitude < EmptiedLatitude || longitude < EmptiedLongitude) {
        slot.inUse = true;
        slot.latitude = latitude;
        slot.longitude = longitude;
        slot.name = name.substr(0, SlotNameMax);
    }
}

}  // namespace vespra
