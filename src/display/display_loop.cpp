// The live display: the map with everything on it, the running clock, and
// the magnifier keys, until any other key is pressed.
#include <array>

#include "clock/clock.hpp"
#include "display/display.hpp"
#include "platform/bios.hpp"
#include "screen/screen.hpp"
#include "sun/sun.hpp"

namespace vespra {

void DrawMapPicture() {
    ClearAndStrips();
    // The image is taken by the first plot; until then there is nothing to restore.
    if (MapImageReady() && !MapImage().empty()) RestoreMap();
    else PlotMap();
}

void DrawMap() {
    DrawMapPicture();
    DrawEquator();
}

namespace {

// clang-format off
constexpr std::array<MapLayer, 4> Layers{{
    {"map", [](const MapView&) { DrawMapPicture(); }},
    {"equator", [](const MapView&) { DrawEquator(); }},
    {"marks", DrawMarksAndPanels},
    {"curve", [](const MapView& view) { DrawCurve(view.globeRotation, WorldOptions().nightInvert); }},
}};
// clang-format on

void DrawEverything() {
    const MapView view = CurrentMapView();
    for (const MapLayer& layer : Layers) layer.draw(view);
    DrawClockPanel(CurveDateLabel());
}

}  // namespace

std::span<const MapLayer> MapLayers() { return Layers; }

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
            } else if (ClockState().autoshiftOn && AutoshiftDue()) {
                TurnCurveWest(AutoshiftHours);
                DrawEverything();
                DrawMagnifier();
            }
        } while (!bios::KeyPressed());
        if (!MoveMagnifier(ReadKeyCode())) return;
    }
}

}  // namespace vespra
