// The equator and the location marks with their panels. Marks are inverted
// pixels, so the same mark drawn twice leaves the map as it was.
#include <cstddef>
#include <string>

#include "display/display.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "text/text.hpp"

namespace vespra {
namespace {

void WriteAt(int x, int y, const std::string& text) {
    ScaledMoveTo(x, y);
    kit::DrawText(text);
}

void Invert(int left, int top, int right, int bottom) {
    kit::Rect r;
    kit::SetRect(r, left, top, right, bottom);
    kit::InvertRect(r);
}

void DrawMark(const LocationSlot& slot) {
    // Chosen again for each mark, because InvertCell draws in the current window and DrawPanel has
    // switched to a panel for the slot before.
    SelectDisplayWindow(MapWindow);
    // The sum is taken in long long so that a large rotation cannot overflow an int before it is
    // wrapped.
    const int c = wrap212(static_cast<long long>(LongitudeToColumn(slot.longitude)) + GlobeRotation);
    const int r = LatitudeToRow(slot.latitude);
    if (MarkWithCrosshairs) {
        kit::PenColour(ColourTable[CrosshairColour]);
        if (HiRes) {
            Invert(1, 2 * r - 1, 424, 2 * r);
            Invert(2 * c - 1, 1, 2 * c, 310);
        } else {
            Invert(1, r, 212, r);
            Invert(c, 1, c, 155);
        }
    }
    if (MarkWithX) {
        // With crosshairs on, their crossing has been inverted twice and shows the map again; this
        // third inversion marks it.
        InvertCell(c, r);
        for (int j = 1; j <= 2; ++j) {
            // At c = 1 the left arms fall on columns 0 and -1, which InvertCell drops.
            InvertCell(c - j, r - j);
            InvertCell(c - j, r + j);
            InvertCell(c + j, r - j);
            InvertCell(c + j, r + j);
        }
    }
}

void DrawPanel(int n, const LocationSlot& slot) {
    SelectDisplayWindow(LocationPanel[n]);
    kit::BackColour(ColourTable[PanelBack]);
    kit::EraseRect(kit::WindowRect());
    kit::TextAlign(kit::AlignLeft, kit::AlignBase);
    kit::PenColour(ColourTable[PanelLabel]);
    std::string label = "L";
    label += IntegerText(n);
    WriteAt(1, 10, label);
    if (n == HomeSlot) kit::DrawText(" HOME");
    kit::PenColour(ColourTable[PanelValue]);
    std::string name = " ";
    // Takes at most 20 characters; a shorter or empty name goes in whole.
    name.append(slot.name, 0, 20);
    WriteAt(1, 20, name);
    WriteAt(5, 30, LatitudeText(slot.latitude));
    WriteAt(35, 30, LongitudeText(slot.longitude));
}

}  // namespace

void InvertCell(int column, int row) {
    // Cells off the map are clipped, never wrapped round to the other edge.
    if (column < 1 || column > 212 || row < 1 || row > 155) return;
    if (HiRes) Invert(2 * column - 1, 2 * row - 1, 2 * column, 2 * row);
    else Invert(column, row, column, row);
}

void DrawEquator() {
    if (!ShowEquator) return;
    SelectDisplayWindow(MapWindow);
    // A single line: 156 is the lower of the two that map row 78 covers.
    if (HiRes) Invert(1, 156, 424, 156);
    else Invert(1, 78, 212, 78);
}

void DrawMarksAndPanels() {
    for (int n = 1; n <= 3; ++n) {
        const LocationSlot& slot = LocationSlots[n];
        if (!slot.inUse) continue;
        DrawMark(slot);
        DrawPanel(n, slot);
    }
}

}  // namespace vespra
