#include "clock/clock.hpp"

namespace vespra {

ClockStateRecord ClockState;

double ReadSystemSeconds() { return 0; }
void UpdateClock() {}
void InitClock() {}
void SetZone(const std::string&, int) {}
void SetClockTo(double) {}
void LinkClock(double, bool) {}
void TurnClock(double) {}
void DrawClockTime() {}
void DrawClockPanel() {}
bool AutoshiftStep() { return false; }

}  // namespace vespra
