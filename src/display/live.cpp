// The live grey line of the live start: today's curve at the GMT time with
// AUTOSHIFT on, and a date that follows midnight GMT while the display runs.
#include "clock/clock.hpp"
#include "display/display.hpp"
#include "menu/menu.hpp"
#include "sun/sun.hpp"
#include "text/text.hpp"

namespace vespra {

namespace {

bool Following = false;
double FollowedDate = 0;  // the day of year the curve was last given

}  // namespace

void StartLiveDisplay() {
    const double gmt = GmtSecondsNow();  // before LINKAGE can move the clock to the curve's noon
    int month = 0, day = 0;
    TodayDate(month, day);
    Following = true;
    FollowedDate = DayOfYear(month, day);
    if (!LoadCurve(month, day)) return;  // the message line names the file
    PlaceCurveAtGmt(gmt);
    SwitchAutoshiftOn();
}

void StopFollowingToday() {
    Following = false;
    FollowedDate = 0;
}

bool FollowToday() {
    if (!Following) return false;
    int month = 0, day = 0;
    TodayDate(month, day);
    const double today = DayOfYear(month, day);
    if (today == FollowedDate) return false;
    const double previous = FollowedDate;
    FollowedDate = today;
    if (!CurveState().loaded) {
        // The start found no curve file: today's may be there.
        StartLiveDisplay();
        return true;
    }
    if (CurveState().enteredDate != previous) {
        // The user loaded a curve of another date: it stays.
        Following = false;
        return false;
    }
    if (!MoveCurveToDate(month, day)) return true;
    if (ClockState().autoshiftOn) {
        // Placed at the time again, so AUTOSHIFT's steps never drift from the clock.
        PlaceCurveAtGmt(GmtSecondsNow());
        SwitchAutoshiftOn();
    }
    return true;
}

}  // namespace vespra
