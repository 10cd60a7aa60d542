// A place's local civil time: its zone from the zone table ("auto"), or the
// zone the settings name, through the system's time-zone database.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "civil/civil.hpp"
#include "dashboard/dashboard.hpp"
#include "zones/zones.hpp"

namespace vespra {

std::optional<LocalTime> LocalTimeAt(double latitude, double longitude, const std::string& zoneSetting,
                                     std::int64_t unixSeconds) {
    LocalTime t;
    if (zoneSetting.empty() || zoneSetting == "auto") {
        const std::optional<ZoneAnswer> zone = ZoneAt(latitude, longitude);
        if (!zone) return std::nullopt;  // no zone table, or a position that is no number
        t.zone = zone->zone;
        t.atSea = zone->atSea;
    } else {
        t.zone = zoneSetting;
    }
    const civil::CivilAnswer answer = civil::CivilTimeAt(t.zone, unixSeconds);
    if (!answer.time) return std::nullopt;
    const civil::CivilTime& c = *answer.time;
    t.year = c.year;
    t.month = c.month;
    t.day = c.day;
    t.hour = c.hour;
    t.minute = c.minute;
    t.offsetSeconds = c.offsetSeconds;
    t.abbreviation = c.abbreviation;
    return t;
}

}  // namespace vespra
