// Answers the moon comparison's questions, one a line on standard input:
//   position UNIX          -> ra dec distance_km sublunar_lat sublunar_lon illuminated
//   riseset UNIX LAT LON   -> "rise T" and "set T" lines for the UTC day from UNIX, then "end"
//   sky UNIX LAT LON       -> altitude azimuth
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "sky/moon.hpp"

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string what;
        double t = 0, lat = 0, lon = 0;
        in >> what >> t >> lat >> lon;
        if (what == "position") {
            const vespra::sky::MoonPosition p = vespra::sky::MoonAt(t);
            std::printf("%.6f %.6f %.3f %.6f %.6f %.6f\n", p.rightAscensionDeg, p.declinationDeg, p.distanceKm,
                        p.sublunarLatitudeDeg, p.sublunarLongitudeDeg, p.illuminatedFraction);
        } else if (what == "riseset") {
            const vespra::sky::MoonRiseSet r = vespra::sky::MoonRiseSetOn(t, lat, lon);
            for (double at : r.rises) std::printf("rise %.1f\n", at);
            for (double at : r.sets) std::printf("set %.1f\n", at);
            std::printf("end\n");
        } else if (what == "sky") {
            const vespra::sky::MoonSky s = vespra::sky::MoonSkyAt(t, lat, lon);
            std::printf("%.6f %.6f\n", s.altitudeDeg, s.azimuthDeg);
        } else {
            std::printf("?\n");
        }
        std::fflush(stdout);
    }
}
