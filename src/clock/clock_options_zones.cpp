// The time-zone menus: GMT, the North American standard and daylight zones,
// and a relative zone of whole hours ahead of GMT.
#include <array>
#include <string>

#include "clock/clock.hpp"
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "screen/screen.hpp"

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

}  // namespace

void TimeZoneOptionsMenu() {
    ClearMenu();
    DoneFlag = false;
    CancelFlag = false;
    do {
        MenuTable.title = "TimeZone Options Menu";
        SetMenuItem(1, "show GMT", 'G');
        SetMenuItem(2, "select a STANDARD Zone", 'S');
        SetMenuItem(3, "select a DAYLIGHT Zone", 'D');
        SetMenuItem(4, "select a RELATIVE Zone", 'R');
        SetMenuItem(5, "CANCEL", 'X', KeyF9);
        DrawMenu();
        WaitForKey();
        if (ItemChosen(1)) {
            SetZone("GMT", 0);
        } else if (ItemChosen(2)) {
            TimeZoneMenu('S', 0);
        } else if (ItemChosen(3)) {
            TimeZoneMenu('D', 1);
        } else if (ItemChosen(4)) {
            std::string label;
            int hoursBehind = 0;
            AskRelativeZone(label, hoursBehind);
            if (!CancelFlag) SetZone(label, hoursBehind);
        } else if (ItemChosen(5)) {
            CancelFlag = true;
        }
    } while (!DoneFlag && !CancelFlag);
}

void TimeZoneMenu(char kind, int daylightShift) {
    ClearMenu();
    DoneFlag = false;
    CancelFlag = false;
    do {
        MenuTable.title = "TimeZone Menu";
        for (std::size_t i = 0; i < NamedZones.size(); ++i)
            SetMenuItem(static_cast<int>(i) + 1, ZoneLabel(NamedZones[i].letter, kind), NamedZones[i].letter);
        SetMenuItem(7, "CANCEL", 'X', KeyF9);
        DrawMenu();
        WaitForKey();
        for (std::size_t i = 0; i < NamedZones.size(); ++i) {
            if (!ItemChosen(static_cast<int>(i) + 1)) continue;
            SetZone(ZoneLabel(NamedZones[i].letter, kind), NamedZones[i].standardHoursBehind - daylightShift);
            break;
        }
        if (ItemChosen(7)) CancelFlag = true;
    } while (!DoneFlag && !CancelFlag);
}

}  // namespace vespra
