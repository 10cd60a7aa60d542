// The three location slots: filling one, or leaving it empty.
#include <cstddef>
#include <string>

#include "locations/locations.hpp"
#include "screen/records.hpp"

namespace vespra {

namespace {

// The position an emptied slot is given; its other fields are never read.
constexpr double EmptiedLatitude = 90.0;
constexpr double EmptiedLongitude = 180.0;
constexpr std::size_t SlotNameMax = 20;

}  // namespace

void StoreSlot(int slotNumber, double latitude, double longitude, const std::string& name) {
    if (slotNumber < 1 || slotNumber > 3) return;
    LocationSlot& slot = LocationSlots[static_cast<std::size_t>(slotNumber)];
    if (slot.inUse) slot = LocationSlot{.inUse = false, .name = "", .latitude = EmptiedLatitude, .longitude = EmptiedLongitude};
    // A position at or beyond the emptied slot's own (90N and 180E) leaves
    // the slot empty, even when it held a location before.
    if (latitude < EmptiedLatitude || longitude < EmptiedLongitude)
        slot = LocationSlot{.inUse = true, .name = name.substr(0, SlotNameMax), .latitude = latitude, .longitude = longitude};
}

}  // namespace vespra
