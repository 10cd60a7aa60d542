// The program's clock: the DOS time of day taken as GMT, a correction of our
// own, and the zone it is shown in.
#include "clock/clock.hpp"

#include <cmath>
#include <string>

#include "menu/menu.hpp"
#include "platform/dos.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "text/text.hpp"
#include "world/records.hpp"

namespace vespra {

namespace {

constexpr double SecondsPerDay = 86400.0;
constexpr double ShiftInterval = 420.0;  // DOS seconds between AUTOSHIFT turns
constexpr std::size_t ZoneLabelLength = 4;

// Brings a shown time back into the day: above 86400 whole days are taken
// off, below 0 whole days are added. 86400 itself stays (it reads 24:00:00),
// and so does 0. The remainder is taken in one step, which gives exactly what
// subtracting a day at a time gives, but cannot spin on a value so large that
// taking a day off no longer changes it. Infinities become NaN; NaN stays.
double NormalisedSeconds(double s) {
    if (s > SecondsPerDay) {
        double r = std::fmod(s, SecondsPerDay);
        return r == 0 ? SecondsPerDay : r;
    }
    if (s < 0) {
        double r = std::fmod(s, SecondsPerDay);
        return r < 0 ? r + SecondsPerDay : r;
    }
    return s;
}

// The shown time as the correction and the zone give it, not yet brought
// into the day.
double UnwrappedShownSeconds() {
    return owners::ClockState.systemSeconds + owners::ClockState.clockCorrection + owners::ClockState.zoneSeconds;
}

}  // namespace

double ReadSystemSeconds() { return static_cast<double>(dos::TimeOfDay()); }

void UpdateClock() {
    owners::ClockState.systemSeconds = ReadSystemSeconds();
    owners::ClockState.clockSeconds = NormalisedSeconds(UnwrappedShownSeconds());
}

void InitClock() {
    owners::ClockState.linkageOn = false;
    owners::ClockState.linkageWord = "ON";
    owners::ClockState.systemSeconds = ReadSystemSeconds();
    owners::ClockState.clockCorrection = 0;
    owners::ClockState.zoneLabel = "GMT";
    owners::ClockState.zoneSeconds = 0;
    owners::ClockState.clockSeconds = owners::ClockState.systemSeconds;
}

void SetZone(const std::string& label, int hoursBehind) {
    SetDoneFlag();
    owners::ClockState.zoneLabel = label.substr(0, ZoneLabelLength);
    // The menus pass -23..10; anything wider is held to a day either way so
    // the product stays inside 32 bits.
    if (hoursBehind > 24) hoursBehind = 24;
    if (hoursBehind < -24) hoursBehind = -24;
    owners::ClockState.zoneSeconds = -hoursBehind * 3600;
}

void SetClockTo(double seconds) {
    UpdateClock();
    owners::ClockState.clockCorrection = seconds - owners::ClockState.systemSeconds - owners::ClockState.zoneSeconds;
    owners::ClockState.clockSeconds = UnwrappedShownSeconds();
}

void LinkClock(double gmtSeconds) {
    owners::ClockState.systemSeconds = ReadSystemSeconds();
    owners::ClockState.clockCorrection = gmtSeconds - owners::ClockState.systemSeconds;
}

void LinkClockToLastReading(double gmtSeconds) {
    owners::ClockState.clockCorrection = gmtSeconds - owners::ClockState.systemSeconds;
    owners::ClockState.clockSeconds = UnwrappedShownSeconds();
}

void TurnClock(double hours) { owners::ClockState.clockCorrection += hours * 3600.0; }

void DrawClockTime() {
    SelectDisplayWindow(ClockPanel());
    UpdateClock();
    ScaledMoveTo(5, 2);
    kit::PenColour(ColourTable()[PanelValue]);
    kit::TextAlign(kit::AlignLeft, kit::AlignTop);
    // After UpdateClock the time lies in 0..86400 or is NaN (an infinite
    // correction); hold it to that range so the hours fit an int.
    double s = owners::ClockState.clockSeconds;
    if (!(s >= 0)) s = 0;
    if (s > SecondsPerDay) s = SecondsPerDay;
    const int h = static_cast<int>(s / 3600);
    const int m = static_cast<int>((s - h * 3600.0) / 60);
    const int sec = static_cast<int>(s - h * 3600.0 - m * 60.0);
    kit::DrawText(TwoDigitText(h) + ":" + TwoDigitText(m) + ":" + TwoDigitText(sec));
}

void DrawClockPanel() {
    SelectDisplayWindow(ClockPanel());
    kit::BackColour(ColourTable()[PanelBack]);
    kit::TextSetting(0);
    kit::EraseRect(kit::WindowRect());
    DrawClockTime();

    ScaledMoveTo(5, 11);
    kit::PenColour(ColourTable()[PanelLabel]);
    kit::TextAlign(kit::AlignLeft, kit::AlignTop);
    if (owners::ClockState.autoshiftOn) kit::DrawChar('A');
    if (owners::ClockState.linkageOn) kit::DrawChar('L');

    ScaledMoveTo(70, 11);
    kit::TextAlign(kit::AlignRight, kit::AlignTop);
    kit::DrawText(owners::ClockState.zoneLabel.substr(0, ZoneLabelLength));

    if (CurveState.loaded) {
        ScaledMoveTo(5, 20);
        kit::PenColour(ColourTable()[PanelValue]);
        kit::TextAlign(kit::AlignLeft, kit::AlignTop);
        kit::DrawText(CurveState.dateLabel);
    }
}

double GmtSecondsNow() {
    owners::ClockState.systemSeconds = ReadSystemSeconds();
    const double gmt = NormalisedSeconds(owners::ClockState.systemSeconds + owners::ClockState.clockCorrection);
    return gmt == SecondsPerDay ? 0 : gmt;
}

void TodayDate(int& month, int& day) {
    const dos::Date today = dos::GetDate();
    month = today.month;
    day = today.month == 2 && today.day > 28 ? 28 : today.day;
}

void SwitchAutoshiftOn() {
    owners::ClockState.autoshiftOn = true;
    owners::ClockState.autoshiftWord = "OFF";
    owners::LastShiftTime = ReadSystemSeconds();
}

bool AutoshiftDue() {
    if (!owners::ClockState.autoshiftOn) return false;
    const double now = ReadSystemSeconds();
    double elapsed = now - owners::LastShiftTime;
    if (elapsed < 0) elapsed += SecondsPerDay;  // midnight has passed
    if (!(elapsed > ShiftInterval)) return false;
    owners::LastShiftTime = now;
    return true;
}

}  // namespace vespra
