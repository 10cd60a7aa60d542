// A place's local time: for now the nautical zone of its longitude.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "dashboard/dashboard.hpp"
#include "platform/dos.hpp"
#include "text/text.hpp"

namespace vespra {

std::optional<LocalTime> LocalTimeAt(double latitude, double longitude, const std::string& zoneSetting,
                                     std::int64_t unixSeconds) {
    (void)zoneSetting;
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return std::nullopt;
    const int hours = static_cast<int>(std::lround(std::remainder(longitude, 360.0) / 15.0));
    LocalTime t;
    t.offsetSeconds = hours * 3600;
    const std::int64_t local = unixSeconds + t.offsetSeconds;
    const std::int64_t days = local >= 0 ? local / 86400 : -((-local + 86399) / 86400);
    const dos::Date d = dos::CivilFromDays(static_cast<long>(days));
    const std::int64_t second = local - days * 86400;
    t.year = d.year;
    t.month = d.month;
    t.day = d.day;
    t.hour = static_cast<int>(second / 3600);
    t.minute = static_cast<int>(second / 60 % 60);
    t.abbreviation = (hours < 0 ? "-" : "+") + TwoDigitText(std::abs(hours));
    t.zone = hours == 0 ? "Etc/GMT" : std::string("Etc/GMT") + (hours < 0 ? "+" : "-") + IntegerText(std::abs(hours));
    t.atSea = true;
    return t;
}

}  // namespace vespra
