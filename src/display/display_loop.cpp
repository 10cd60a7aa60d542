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

// What a part above adds to the display: none at start-up.
DisplayExtras Extras;

// clang-format off
constexpr std::array<MapLayer, 5> Layers{{
    {"map", [](const MapView&) { DrawMapPicture(); }},
    {"extras", [](const MapView& view) { if (Extras.drawOnMap) Extras.drawOnMap(view); }},
    {"equator", [](const MapView&) { DrawEquator(); }},
    {"marks", DrawMarksAndPanels},
    {"curve", [](const MapView& view) { DrawCurve(view.globeRotation, WorldOptions().nightInvert); }},
}};
// clang-format on

}  // namespace

void DrawWholeDisplay() {
    const MapView view = CurrentMapView();
    for (const MapLayer& layer : Layers) layer.draw(view);
    DrawClockPanel(CurveDateLabel());
    if (Extras.drawBelow) Extras.drawBelow();
}

namespace {

// The rows below are drawn again when what they show has changed.
void DrawBelowWhenChanged() {
    if (Extras.drawBelow && Extras.changed && Extras.changed()) Extras.drawBelow();
}

}  // namespace

void SetDisplayExtras(const DisplayExtras& extras) { Extras = extras; }

std::span<const MapLayer> MapLayers() { return Layers; }

void Display() {
    if (bios::KeyPressed()) ReadKeyCode();  // a key typed before the display is not for it
    FollowToday();
    DrawWholeDisplay();
    if (Extras.shown) Extras.shown(true);
    for (;;) {
        DrawMagnifier();
        do {
            DrawClockTime();
            DrawBelowWhenChanged();
            if (FollowToday()) {
                DrawWholeDisplay();
                DrawMagnifier();
            } else if (ClockState().autoshiftOn && AutoshiftDue()) {
                TurnCurveWest(AutoshiftHours);
                DrawWholeDisplay();
                DrawMagnifier();
            }
        } while (!bios::KeyPressed());
        if (!MoveMagnifier(ReadKeyCode())) {
            if (Extras.shown) Extras.shown(false);
            return;
        }
    }
}

}  // namespace vespra
