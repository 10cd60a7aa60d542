// The live display: the map with everything on it, the running clock, and
// the magnifier keys, until any other key is pressed.
#include "clock/clock.hpp"
#include "display/display.hpp"
#include "platform/bios.hpp"
#include "screen/screen.hpp"
#include "sun/sun.hpp"

namespace vespra {

void DrawMap() {
    ClearAndStrips();
    // The image is taken by the first plot; until then there is nothing to restore.
    if (MapImageReady && !MapImage.empty()) RestoreMap();
    else PlotMap();
    DrawEquator();
}

namespace {

void DrawEverything() {
    DrawMap();
    DrawMarksAndPanels();
    DrawCurve();
    DrawClockPanel();
}

}  // namespace

void Display() {
    if (bios::KeyPressed()) ReadKeyCode();  // a key typed before the display is not for it
    FollowToday();
    DrawEverything();
    for (;;) {
        DrawMagnifier();
        do {
            DrawClockTime();
            if (FollowToday()) {
                DrawEverything();
                DrawMagnifier();
            } else if (ClockState.autoshiftOn && AutoshiftDue()) {
                TurnCurveWest(AutoshiftHours);
                DrawEverything();
                DrawMagnifier();
            }
        } while (!bios::KeyPressed());
        if (!MoveMagnifier(ReadKeyCode())) return;
    }
}

}  // namespace vespra
