#include "locations/locations.hpp"

namespace vespra {

std::array<LocationSlot, 4> LocationSlots;

void ClearLocationSlots() {
    for (auto& slot : LocationSlots) slot = LocationSlot{};
}

}  // namespace vespra
