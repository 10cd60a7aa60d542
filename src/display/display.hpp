// The world map display: the map and latitude tables with the projection,
// the live display and its loop, the world options.
#pragma once

#include <cstdint>

namespace vespra {

struct MapCell {
    int column = 0;
    int row = 0;
};

// Centre of the magnifier's source square, in 320-layout map cells.
extern MapCell ZoomCentre;

}  // namespace vespra
