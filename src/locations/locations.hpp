// Locations: the three location slots, marking them, and the Where menu.
#pragma once

#include <array>
#include <string>

namespace vespra {

struct LocationSlot {
    bool inUse = false;
    std::string name;  // at most 20 characters
    double latitude = 0.0;
    double longitude = 0.0;
};

extern std::array<LocationSlot, 4> LocationSlots;  // 1..3

void ClearLocationSlots();

}  // namespace vespra
