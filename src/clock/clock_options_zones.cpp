// The time-zone menus: GMT, the North American standard and daylight zones,
// and a relative zone of whole hours ahead of GMT.
#include <array>
#include <optional>
#include <string>

#include "clock/clock.hpp"
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "menu/menu_runner.hpp"

namespace vespra {

namespace {

struct NamedZone {
    char letter;
    int standardHoursBehind;
};

// Rows 1 to 6 of the TimeZone Menu.
constexpr std::array<NamedZone, 6> NamedZones{{{'A', 4}, {'E', 5}, {'C', 6}, {'M', 7}, {'P', 8}, {'H', 10}}};

// The zone letter, the kind letter and T: "EST", "PDT".
std::string ZoneLabel(char letter, char kind) { return std::string{letter, kind, 'T'}; }

void AskAndSetRelativeZone() {
    const std::optional<RelativeZone> zone = AskRelativeZone();
    EndMenuRow(zone.has_value());
    if (zone) SetZone(zone->label, zone->hoursBehind);
}

}  // namespace

void TimeZoneOptionsMenu() {
    RunMenu(MenuPlan("TimeZone Options Menu", {{"show GMT", 'G', [] { SetZone("GMT", 0); }},
                                               {"select a STANDARD Zone", 'S', [] { TimeZoneMenu('S', 0); }},
                                               {"select a DAYLIGHT Zone", 'D', [] { TimeZoneMenu('D', 1); }},
                                               {"select a RELATIVE Zone", 'R', AskAndSetRelativeZone},
                                               CancelRow()}));
}

void TimeZoneMenu(char kind, int daylightShift) {
    MenuPlan plan("TimeZone Menu");
    for (const NamedZone& zone : NamedZones) {
        const std::string label = ZoneLabel(zone.letter, kind);
        const int hoursBehind = zone.standardHoursBehind - daylightShift;
        plan.rows.push_back({label, zone.letter, ' ', [label, hoursBehind] { SetZone(label, hoursBehind); }});
    }
    plan.rows.push_back(CancelRow());
    RunMenu(plan);
}

}  // namespace vespra
