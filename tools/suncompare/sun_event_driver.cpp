// Reads lines "R|S latitude longitude day" and prints SunEvent's GMT seconds
// for each (or "none"), so that the comparison runs the program's own code.
#include <cstdio>
#include <iostream>
#include <string>

#include "sun/sun.hpp"

int main() {
    std::string kind;
    double latitude = 0, longitude = 0, day = 0;
    while (std::cin >> kind >> latitude >> longitude >> day) {
        const auto event = vespra::SunEvent(kind == "R" ? vespra::SunEventKind::Rise : vespra::SunEventKind::Set,
                                            latitude, longitude, day, 0);
        if (event.found) std::printf("%.6f\n", event.gmtSeconds);
        else std::printf("none\n");
    }
    return 0;
}
