// The equator and the location marks with their panels. Marks are inverted
// pixels, so marks of different places combine (two on one latitude take each
// other's row band away) and the curve's inversions combine with them; slots
// at one place draw one mark.
#include <cstddef>
#include <string>

#include "base/one_based.hpp"
#include "display/display.hpp"
#include "locations/locations.hpp"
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

void Invert(const PixelBlock& b) { Invert(b.left, b.top, b.right, b.bottom); }

void DrawMark(MapCell cell) {
    SelectDisplayWindow(MapWindow());
    const int c = cell.column, r = cell.row;
    if (WorldOptions().markWithCrosshairs) {
        kit::PenColour(ColourTable()[CrosshairColour]);
        const PixelBlock left = CellBlock(1, r, HiRes()), right = CellBlock(MapColumns, r, HiRes());
        Invert(left.left, left.top, right.right, right.bottom);
        const PixelBlock top = CellBlock(c, 1, HiRes()), bottom = CellBlock(c, MapRows, HiRes());
        Invert(top.left, top.top, bottom.right, bottom.bottom);
    }
    if (WorldOptions().markWithX) {
        InvertCell(c, r);
        for (int j = 1; j <= 2; ++j) {
            InvertCell(c - j, r - j);
            InvertCell(c - j, r + j);
            InvertCell(c + j, r - j);
            InvertCell(c + j, r + j);
        }
    }
}

void DrawPanel(int n, const LocationSlot& slot) {
    SelectDisplayWindow(LocationPanel()[n]);
    kit::BackColour(ColourTable()[PanelBack]);
    kit::EraseRect(kit::WindowRect());
    kit::TextAlign(kit::AlignLeft, kit::AlignBase);
    kit::PenColour(ColourTable()[PanelLabel]);
    std::string label = "L";
    label += IntegerText(n);
    WriteAt(1, 10, label);
    kit::PenColour(ColourTable()[PanelValue]);
    std::string name = " ";
    name.append(slot.name, 0, 20);
    WriteAt(1, 20, name);
    WriteAt(5, 30, LatitudeText(slot.latitude));
    WriteAt(35, 30, LongitudeText(slot.longitude));
}

}  // namespace

void InvertCell(int column, int row) {
    // Cells off the map are clipped, never wrapped round to the other edge.
    if (column < 1 || column > MapColumns || row < 1 || row > MapRows) return;
    Invert(CellBlock(column, row, HiRes()));
}

void DrawEquator() {
    if (!WorldOptions().showEquator) return;
    SelectDisplayWindow(MapWindow());
    // One pixel high: the lowest pixel row of the equator's cells.
    const int y = CellBlock(1, EquatorRow, HiRes()).bottom;
    Invert(1, y, MapWidth(HiRes()), y);
}

void DrawMarksAndPanels(const MapView& view) {
    OneBased<MapCell, 3> marked{};  // the cells of the marks drawn so far
    int markCount = 0;
    for (int n = 1; n <= 3; ++n) {
        const LocationSlot& slot = LocationSlots()[n];
        if (!slot.inUse) continue;
        // Slots at one place share one mark: a second inversion of the same
        // mark would take both away.
        const MapCell cell = ShownCell(slot.latitude, slot.longitude, view);
        bool drawn = false;
        for (int k = 1; k <= markCount; ++k)
            drawn = drawn || (marked[k].column == cell.column && marked[k].row == cell.row);
        if (!drawn) {
            marked[++markCount] = cell;
            DrawMark(cell);
        }
        DrawPanel(n, slot);
    }
}

}  // namespace vespra
