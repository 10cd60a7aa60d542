// Positioning the loaded curve: turning it for a sunrise or sunset at a
// place, by a distance to the west, or to a clock time; under LINKAGE the
// clock moves along, so that it shows the moment the curve stands for.
#include <optional>
#include <string>
#include <utility>

#include "clock/clock.hpp"
#include "entry/entry.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "menu/menu_runner.hpp"
#include "sun/sun.hpp"
#include "world/map_cells.hpp"

namespace vespra {

namespace {

// Each row ends the Position menu: DoneFlag with the choice made, CancelFlag
// (the Where menu's, or set here) without.
void AskEventPlace(SunEventKind kind, const std::string& title, PositionChoice& choice) {
    std::optional<Place> place = WhereMenu(title);
    if (!place) return;
    choice.outcome = PositionOutcome::Event;
    choice.kind = kind;
    choice.place = std::move(*place);
    SetDoneFlag();
}

void AskTurn(PositionChoice& choice) {
    const std::optional<double> hours = AskDistance(CommandTitle());
    EndMenuRow(hours.has_value());
    if (!hours) return;
    if (ClockState().linkageOn) TurnClock(*hours);
    choice.outcome = PositionOutcome::NewOffset;
    choice.offsetHours = CurveState().offsetHours - *hours;
}

void AskPlace(PositionChoice& choice) {
    const std::optional<double> seconds = AskTime(CommandTitle(), ClockState().zoneLabel);
    EndMenuRow(seconds.has_value());
    if (!seconds) return;
    const double zone = ClockState().zoneSeconds;
    if (ClockState().linkageOn) LinkClock(*seconds - zone);
    choice.outcome = PositionOutcome::NewOffset;
    // 12 less the GMT hours of the time, and one whole turn less besides.
    choice.offsetHours = (zone - *seconds - CurveMoment) / 3600.0;
}

}  // namespace

PositionChoice PositionMenu() {
    PositionChoice choice;
    RunMenu(MenuPlan("Position Menu",
                     {{"sunRISE at a location", 'R', [&] { AskEventPlace(SunEventKind::Rise, "SUNRISE", choice); }},
                      {"sunSET at a location", 'S', [&] { AskEventPlace(SunEventKind::Set, "SUNSET", choice); }},
                      {"TURN the curve", 'T', [&] { AskTurn(choice); }},
                      {"PLACE the curve", 'P', [&] { AskPlace(choice); }},
                      CancelRow()}));
    return choice;
}

bool PlaceCurveForEvent(double latitude, double longitude, SunEventKind kind) {
    // The curve stands for its file's date, so the event is taken on that day, not on the entered one.
    const SunEventTimes event = SunEvent(kind, latitude, longitude, CurveState().fileDate, ClockState().zoneSeconds);
    if (!event.found) return false;
    SetCurveOffset((CurveMoment - event.gmtSeconds) / 3600.0);
    if (ClockState().linkageOn) LinkClock(event.gmtSeconds);
    return true;
}

void PlaceCurveAtGmt(double gmtSeconds) {
    // The offset PLACE gives for the time in GMT (a zone of 0).
    SetCurveOffset((-gmtSeconds - CurveMoment) / 3600.0);
    if (ClockState().linkageOn) LinkClock(gmtSeconds);
}

void TurnCurveWest(double hours) { SetCurveOffset(CurveState().offsetHours - hours); }

void PositionCommand() {
    if (!CurveState().loaded) {
        ShowMessage("CAN`T: no Loaded curve");
        return;
    }
    SetCommandTitle("POSITION");
    const PositionChoice choice = PositionMenu();
    if (choice.outcome == PositionOutcome::Cancelled) return;
    if (choice.outcome == PositionOutcome::NewOffset) {
        SetCurveOffset(choice.offsetHours);
    } else {
        SolutionReport(choice.place, CurveState().enteredDate);
        // Without the event the curve keeps its offset; the display still follows.
        PlaceCurveForEvent(choice.place.latitude, choice.place.longitude, choice.kind);
    }
    SetDisplayRequested();
}

}  // namespace vespra
