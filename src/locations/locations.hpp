// Locations: the three location slots, marking them, and the Where menu.
#pragma once

#include "screen/records.hpp"

namespace vespra {

// LocationSlots, LocationSlot and ClearLocationSlots are declared with the
// shared records, which the display reads.

}  // namespace vespra
