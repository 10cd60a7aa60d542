// The program's clock: the DOS time of day taken as GMT, a correction of our
// own, and the zone it is shown in.
#include "clock/clock.hpp"

#include <cmath>
#include <optional>
#include <string>

#include "menu/menu.hpp"
#include "platform/dos.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "text/text.hpp"

namespace vespra {

namespace {

constexpr double SecondsPerDay = 86400.0;
constexpr double ShiftInterval = 420.0;  // DOS seconds between AUTOSHIFT turns
constexpr std::size_t ZoneLabelLength = 4;

// The clock's record: this file alone changes it.
ClockStateRecord TheClock;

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
double UnwrappedShownSeconds() { return TheClock.systemSeconds + TheClock.clockCorrection + TheClock.zoneSeconds; }

}  // namespace

const ClockStateRecord& ClockState() { return TheClock; }
void SetClockState(const ClockStateRecord& record) { TheClock = record; }
void ResetClockState() { TheClock = ClockStateRecord{}; }

double ReadSystemSeconds() { return static_cast<double>(dos::TimeOfDay()); }

void UpdateClock() {
    TheClock.systemSeconds = ReadSystemSeconds();
    TheClock.clockSeconds = NormalisedSeconds(UnwrappedShownSeconds());
}

void InitClock() {
    TheClock.linkageOn = false;
    TheClock.linkageWord = "ON";
    TheClock.systemSeconds = ReadSystemSeconds();
    TheClock.clockCorrection = 0;
    TheClock.zoneLabel = "GMT";
    TheClock.zoneSeconds = 0;
    TheClock.clockSeconds = TheClock.systemSeconds;
}

void SetZone(const std::string& label, int hoursBehind) {
    SetDoneFlag();
    TheClock.zoneLabel = label.substr(0, ZoneLabelLength);
    // The menus pass -23..10; anything wider is held to a day either way so
    // the product stays inside 32 bits.
    if (hoursBehind > 24) hoursBehind = 24;
    if (hoursBehind < -24) hoursBehind = -24;
    TheClock.zoneSeconds = -hoursBehind * 3600;
}

void SetClockTo(double seconds) {
    UpdateClock();
    TheClock.clockCorrection = seconds - TheClock.systemSeconds - TheClock.zoneSeconds;
    TheClock.clockSeconds = UnwrappedShownSeconds();
}

void LinkClock(double gmtSeconds) {
    TheClock.systemSeconds = ReadSystemSeconds();
    TheClock.clockCorrection = gmtSeconds - TheClock.systemSeconds;
}

void LinkClockToLastReading(double gmtSeconds) {
    TheClock.clockCorrection = gmtSeconds - TheClock.systemSeconds;
    TheClock.clockSeconds = UnwrappedShownSeconds();
}

void TurnClock(double hours) { TheClock.clockCorrection += hours * 3600.0; }

void DrawClockTime() {
    SelectDisplayWindow(ClockPanel());
    UpdateClock();
    ScaledMoveTo(5, 2);
    kit::PenColour(ColourTable()[PanelValue]);
    kit::TextAlign(kit::AlignLeft, kit::AlignTop);
    // After UpdateClock the time lies in 0..86400 or is NaN (an infinite
    // correction); hold it to that range so the hours fit an int.
    double s = TheClock.clockSeconds;
    if (!(s >= 0)) s = 0;
    if (s > SecondsPerDay) s = SecondsPerDay;
    const int h = static_cast<int>(s / 3600);
    const int m = static_cast<int>((s - h * 3600.0) / 60);
    const int sec = static_cast<int>(s - h * 3600.0 - m * 60.0);
    kit::DrawText(TwoDigitText(h) + ":" + TwoDigitText(m) + ":" + TwoDigitText(sec));
}

void DrawClockPanel(const std::optional<std::string>& curveDate) {
    SelectDisplayWindow(ClockPanel());
    kit::BackColour(ColourTable()[PanelBack]);
    kit::TextSetting(0);
    kit::EraseRect(kit::WindowRect());
    DrawClockTime();

    ScaledMoveTo(5, 11);
    kit::PenColour(ColourTable()[PanelLabel]);
    kit::TextAlign(kit::AlignLeft, kit::AlignTop);
    if (TheClock.autoshiftOn) kit::DrawChar('A');
    if (TheClock.linkageOn) kit::DrawChar('L');

    ScaledMoveTo(70, 11);
    kit::TextAlign(kit::AlignRight, kit::AlignTop);
    kit::DrawText(TheClock.zoneLabel.substr(0, ZoneLabelLength));

    if (curveDate) {
        ScaledMoveTo(5, 20);
        kit::PenColour(ColourTable()[PanelValue]);
        kit::TextAlign(kit::AlignLeft, kit::AlignTop);
        kit::DrawText(*curveDate);
    }
}

double GmtSecondsNow() {
    TheClock.systemSeconds = ReadSystemSeconds();
    const double gmt = NormalisedSeconds(TheClock.systemSeconds + TheClock.clockCorrection);
    return gmt == SecondsPerDay ? 0 : gmt;
}

void TodayDate(int& month, int& day) {
    const dos::Date today = dos::GetDate();
    month = today.month;
    day = today.month == 2 && today.day > 28 ? 28 : today.day;
}

void SwitchAutoshiftOn() {
    TheClock.autoshiftOn = true;
    TheClock.autoshiftWord = "OFF";
    TheClock.lastShiftTime = ReadSystemSeconds();
}

void ToggleAutoshift() {
    ToggleWithWord(TheClock.autoshiftOn, TheClock.autoshiftWord);
    // Either way round, the next 420 seconds count from now.
    TheClock.lastShiftTime = ReadSystemSeconds();
}

void ToggleLinkage() { ToggleWithWord(TheClock.linkageOn, TheClock.linkageWord); }

bool AutoshiftDue() {
    if (!TheClock.autoshiftOn) return false;
    const double now = ReadSystemSeconds();
    double elapsed = now - TheClock.lastShiftTime;
    if (elapsed < 0) elapsed += SecondsPerDay;  // midnight has passed
    if (!(elapsed > ShiftInterval)) return false;
    TheClock.lastShiftTime = now;
    return true;
}

}  // namespace vespra
