// "SOLVE for sunrise/set" and its report: the times of sunrise and sunset
// at a place on a day, in GMT and in the clock's zone.
#include <optional>
#include <string>

#include "clock/clock.hpp"
#include "entry/entry.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "sun/sun.hpp"
#include "text/text.hpp"

namespace vespra {

namespace {

// One column of the report: the GMT time over the local time, or "NO" over
// "PHENOMENON" when the event does not happen that day.
void DrawEventColumn(int x, const SunEventTimes& event) {
    ScaledMoveTo(x, 120);
    kit::DrawText(event.found ? TimeText(event.gmtSeconds) : "NO");
    ScaledMoveTo(x, 130);
    kit::DrawText(event.found ? TimeText(event.localSeconds) : "PHENOMENON");
}

}  // namespace

void SolutionReport(const Place& place, double dayOfYear) {
    const double zone = ClockState().zoneSeconds;
    const SunEventTimes rise = SunEvent(SunEventKind::Rise, place.latitude, place.longitude, dayOfYear, zone);
    const SunEventTimes set = SunEvent(SunEventKind::Set, place.latitude, place.longitude, dayOfYear, zone);

    MenuScreen();
    kit::DrawText("SOLUTION REPORT");

    kit::TextAlign(kit::AlignLeft, kit::AlignTop);
    ScaledMoveTo(10, 50);
    kit::PenColour(ColourTable()[WindowTitle]);
    kit::DrawText("ON:  ");
    kit::PenColour(ColourTable()[WindowText]);
    kit::DrawText(DateText(dayOfYear));

    DrawPointLines(70, "AT", place.name, place.latitude, place.longitude);

    kit::TextAlign(kit::AlignLeft, kit::AlignTop);
    kit::PenColour(ColourTable()[WindowText]);
    ScaledMoveTo(60, 100);
    kit::DrawText("Rise:");
    ScaledMoveTo(180, 100);
    kit::DrawText("Set:");
    DrawEventColumn(60, rise);
    DrawEventColumn(180, set);
    ScaledMoveTo(280, 120);
    kit::DrawText("GMT");
    ScaledMoveTo(280, 130);
    kit::DrawText(ClockState().zoneLabel);

    PressEscToContinue();
}

void SolveCommand() {
    SetCommandTitle("SOLUTION");
    const double defaultDate = OfferedDate();
    const std::optional<MonthDay> date = AskDate(CommandTitle(), defaultDate);
    if (!date) return;
    const double dayOfYear = DayOfYear(date->month, date->day);
    const std::optional<Place> place = WhereMenu("SOLUTION");
    if (!place) return;
    SolutionReport(*place, dayOfYear);
}

}  // namespace vespra
