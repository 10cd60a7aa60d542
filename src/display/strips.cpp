// The cleared screen and the three labelled strips round the map: hours on
// top, latitudes on the left, longitudes below.
#include <array>
#include <string>

#include "base/one_based.hpp"
#include "display/display.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "sun/sun.hpp"
#include "text/text.hpp"

namespace vespra {
namespace {

void Line(int x0, int y0, int x1, int y1) {
    kit::MoveTo(x0, y0);
    kit::LineTo(x1, y1);
}

void WriteAt(int x, int y, const std::string& text) {
    kit::MoveTo(x, y);
    kit::DrawText(text);
}

void StartStrip(const kit::Window& strip) {
    SelectDisplayWindow(strip);
    kit::EraseRect(kit::WindowRect());
    kit::PenColour(ColourTable()[StripText]);
}

// An hour label; the 320 layout stands its two digits one above the other.
void HourLabel(int c, const std::string& label) {
    if (HiRes()) {
        WriteAt(2 * c, 2, label);
    } else {
        WriteAt(c, 2, label.substr(0, 1));
        WriteAt(c, 10, label.substr(1, 1));
    }
}

void TopStripLabels(int rotation, int shift) {
    StartStrip(TopStrip());
    kit::TextAngle(HiRes() ? 0 : 2700);  // the 640 layout has room for both digits across
    kit::TextAlign(kit::AlignCentre, kit::AlignTop);
    for (int k = 1; k <= 12; ++k) {
        const int h = 2 * k;
        const int c = ShownHourColumn(h, rotation, shift);
        const std::string label = TwoDigitText(h);
        // A label near an edge is drawn again a turn away, to show its other half.
        HourLabel(c, label);
        if (c > MapColumns - 4) HourLabel(c - MapColumns, label);
        else if (c < 5) HourLabel(c + MapColumns, label);
    }
    kit::TextAngle(0);
    for (int k = 1; k <= 24; ++k) {
        const int c = ShownHourColumn(k, rotation, shift);
        if (HiRes()) Line(2 * c, 15, 2 * c, 20);
        else Line(c, 18, c, 20);
    }
}

struct LatitudeLabel {
    const char* number;
    const char* suffix;
    // Distance down from the previous label in 320 layout rows, not a position; changing one step
    // moves every label below it.
    int step;
};

// clang-format off
constexpr std::array<LatitudeLabel, 13> LatitudeLabels{{
    {"90", "N", 5},  {"75", "N", 22}, {"60", "N", 15}, {"45", "N", 12}, {"30", "N", 10},
    {"15", "N", 9},  {"0 ", "", 9},   {"15", "S", 9},  {"30", "S", 9},  {"45", "S", 10},
    {"60", "S", 12}, {"75", "S", 15}, {"90", "S", 22},
}};
// clang-format on

void LeftStripLabels() {
    StartStrip(LeftStrip());
    kit::TextAlign(kit::AlignRight, kit::AlignMiddle);
    const int x = HiRes() ? 37 : 29;
    int y = 1;
    for (const LatitudeLabel& label : LatitudeLabels) {
        y += label.step;
        const int row = HiRes() ? 2 * y : y;
        WriteAt(x, row, std::string(label.number) + label.suffix);
        Line(x + 1, row, x + 4, row);
    }
}

void BottomStripLabels(int rotation) {
    static const OneBased<std::string, 6> labels{{"120", "60", "W0E", "60", "120", "E|W"}};
    StartStrip(BottomStrip());
    kit::TextAlign(kit::AlignCentre, kit::AlignTop);
    const int y = HiRes() ? 4 : 5;
    const int scale = CellPixels(HiRes());
    for (int k = 1; k <= 6; ++k) {
        const int c = ShownHourColumn(4 * k, rotation);
        const std::string& label = labels[k];
        WriteAt(scale * c, y, label);
        if (c > MapColumns - 12) WriteAt(scale * (c - MapColumns), y, label);
        else if (c < 12) WriteAt(scale * (c + MapColumns), y, label);
    }
    for (int k = 1; k <= 12; ++k) {
        // The tick stands at the cell's right pixel.
        const int t = scale * ShownHourColumn(2 * k, rotation);
        Line(t, 1, t, 3);
    }
}

}  // namespace

void ClearAndStrips() {
    if (ScreenWindow()) {
        kit::SelectWindow(*ScreenWindow());
        kit::BackColour(0);
        kit::EraseRect(ScreenRect());
    }
    const int rotation = CurrentMapView().globeRotation;
    TopStripLabels(rotation, CurveState().shiftColumns);
    LeftStripLabels();
    BottomStripLabels(rotation);
    SelectDisplayWindow(MapWindow());
}

}  // namespace vespra
