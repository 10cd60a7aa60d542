// The dashboard's figures and the text of its strip: values in, values out.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "dashboard/dashboard.hpp"
#include "muf/muf.hpp"
#include "platform/dos.hpp"
#include "sun/sun.hpp"
#include "text/text.hpp"

namespace vespra {

namespace {

constexpr std::int64_t SecondsPerDay = 86400;

// clang-format off
constexpr std::array<Band, 8> AmateurBands{{
    {"80", 3.5}, {"40", 7.0}, {"30", 10.1}, {"20", 14.0}, {"17", 18.068}, {"15", 21.0}, {"12", 24.89}, {"10", 28.0},
}};
// clang-format on

// The program's calendar has no 29 February: that day is taken as the 28th.
double CalendarDay(int month, int day) { return DayOfYear(month, month == 2 && day > 28 ? 28 : day); }

std::optional<double> SunTime(SunEventKind kind, const LocationSlot& slot, double dayOfYear, double zoneSeconds) {
    const SunEventTimes event = SunEvent(kind, slot.latitude, slot.longitude, dayOfYear, zoneSeconds);
    if (!event.found) return std::nullopt;
    return event.localSeconds;
}

std::string Padded(std::string text, std::size_t width) {
    if (text.size() > width) text.resize(width);
    text.append(width - text.size(), ' ');
    return text;
}

std::string Clock(int hour, int minute) { return TwoDigitText(hour) + ":" + TwoDigitText(minute); }

std::string LocalText(const std::optional<LocalTime>& local) {
    if (!local) return "--:-- no zone";
    std::string text =
        Clock(local->hour, local->minute) + " " + local->abbreviation + " " + ZoneOffsetText(local->offsetSeconds);
    if (local->atSea) text += " at sea";
    return text;
}

std::string SunText(const MarkFigures& f) {
    return "rise " + (f.sunrise ? TimeText(*f.sunrise) : std::string("none")) + " set " +
           (f.sunset ? TimeText(*f.sunset) : std::string("none"));
}

std::string PathText(const MarkFigures& f, DistanceUnit units) {
    const std::string beam = f.path.bearingDefined
                                 ? IntegerText(f.path.bearing % 360) + "/" + IntegerText(f.path.longPath)
                                 : std::string(NoBearingText) + "/" + std::string(NoBearingText);
    const std::string distance = units == DistanceUnit::Miles ? IntegerText(f.path.statuteMiles) + " mi"
                                                              : IntegerText(f.path.kilometres) + " km";
    return "beam " + beam + " " + distance;
}

std::string MufBandsText(const MarkFigures& f, bool wide) {
    if (!f.mufMHz) return "MUF --";
    std::string text = "MUF " + RealText(*f.mufMHz, 1, 1) + (wide ? " MHz:" : ":");
    const std::vector<Band> open = BandsBelow(*f.mufMHz);
    if (open.empty()) return text + " no band";
    for (const Band& b : open) text += std::string(" ") + b.name;
    return text + (wide ? " m" : "");
}

}  // namespace

std::vector<Band> BandsBelow(double mufMHz) {
    std::vector<Band> open;
    for (const Band& b : AmateurBands)
        if (b.lowerMHz < mufMHz) open.push_back(b);
    return open;
}

std::vector<MarkFigures> DashboardFigures(const LocationSlotTable& slots, const DashboardOptions& options,
                                          std::int64_t unixSeconds) {
    std::vector<MarkFigures> figures;
    const LocationSlot& home = slots[1];
    const long today = dos::DayOfInstant(unixSeconds);
    const dos::Date utc = dos::CivilFromDays(today);
    const std::int64_t secondOfDay = unixSeconds - today * SecondsPerDay;
    for (int n = 1; n <= slots.Size(); ++n) {
        const LocationSlot& slot = slots[n];
        if (!slot.inUse) continue;
        MarkFigures f;
        f.slot = n;
        f.name = slot.name;
        f.local =
            LocalTimeAt(slot.latitude, slot.longitude, options.markZones[static_cast<std::size_t>(n - 1)], unixSeconds);
        // Today is the day on the place's own calendar, its times in its own zone.
        const int month = f.local ? f.local->month : utc.month, day = f.local ? f.local->day : utc.day;
        const double zone = f.local ? f.local->offsetSeconds : 0;
        f.sunrise = SunTime(SunEventKind::Rise, slot, CalendarDay(month, day), zone);
        f.sunset = SunTime(SunEventKind::Set, slot, CalendarDay(month, day), zone);
        if (n > 1 && home.inUse) {
            f.fromHome = true;
            f.path = GreatCirclePath(home.latitude, home.longitude, slot.latitude, slot.longitude);
            const PathEnds ends{{home.latitude, home.longitude, home.name}, {slot.latitude, slot.longitude, slot.name}};
            f.mufMHz = MufForHour(ends, MonthDay{utc.month, utc.day}, SolarFigure{options.sunspots},
                                  static_cast<double>(secondOfDay / 3600));
        }
        figures.push_back(std::move(f));
    }
    return figures;
}

std::vector<std::string> DashboardLines(const std::vector<MarkFigures>& figures, const DashboardOptions& options,
                                        int columns) {
    const bool wide = columns >= 80;
    std::vector<std::string> lines;
    auto add = [&](std::string line) {
        if (static_cast<int>(line.size()) > columns) line.resize(static_cast<std::size_t>(std::max(columns, 0)));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(std::move(line));
    };
    bool anyPath = false;
    for (const MarkFigures& f : figures) {
        const std::string label = "L" + IntegerText(f.slot) + " ";
        std::string first = label + Padded(f.name, wide ? 20 : 12);
        if (options.localTimes) first += " " + LocalText(f.local);
        if (wide) {
            if (options.sunTimes) first = Padded(first, 50) + SunText(f);
            add(first);
        } else {
            add(first);
            if (options.sunTimes) add("   " + SunText(f));
        }
        if (f.slot == 1) continue;
        if (!f.fromHome) {
            add(wide ? "   mark L1, your home, for the beam, the distance and the MUF"
                     : "   mark L1 (home) for beam and MUF");
            continue;
        }
        anyPath = true;
        if (wide) {
            std::string second = "   " + PathText(f, options.units);
            if (options.mufBands) second = Padded(second, 30) + MufBandsText(f, true);
            add(second);
        } else {
            add("   " + PathText(f, options.units));
            if (options.mufBands) add("   " + MufBandsText(f, false));
        }
    }
    if (figures.empty()) add(wide ? "Mark a LOCATION: L1 is home, L2 and L3 the DX" : "Mark L1 (home) and L2, L3 (DX)");
    if (anyPath && options.mufBands)
        add(wide ? "MUF: the model's monthly estimate for sunspot number " +
                       IntegerText(static_cast<int>(std::lround(options.sunspots))) + ", good to some 4 MHz"
                 : "MUF: monthly est., SSN " + IntegerText(static_cast<int>(std::lround(options.sunspots))) +
                       ", +-4 MHz");
    return lines;
}

}  // namespace vespra
