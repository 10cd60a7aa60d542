// A place on the globe as the program hands it on: from the star lookup and
// the Where menu to the commands and their reports.
#pragma once

#include <string>

namespace vespra {

// Degrees north and east positive, and the name the reports show: a star's
// stored name, "UNIQUE" for a position typed in, or "Location " and a slot
// digit.
struct Place {
    double latitude = 0;
    double longitude = 0;
    std::string name;
};

// The two ends of a path, as the MUF and great-circle reports take them.
struct PathEnds {
    Place transmitter;
    Place receiver;
};

}  // namespace vespra
