// The magnifier of the 320 layout: a 20 x 20 square of the screen round
// ZoomCentre, shown twice as large in the zoom panel.
#include <array>

#include "display/display.hpp"
#include "entry/entry.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"

namespace vespra {
namespace {

struct MagnifierKey {
    int digit, keypad, dColumn, dRow;
};

// clang-format off
constexpr std::array<MagnifierKey, 8> MagnifierKeys{{
    {'7', 199, -1, -1}, {'8', 200, 0, -1}, {'9', 201, 1, -1}, {'4', 203, -1, 0},
    {'6', 205, 1, 0},   {'1', 207, -1, 1}, {'2', 208, 0, 1},  {'3', 209, 1, 1},
}};
// clang-format on

// Centre of the magnifier's source square, in 320-layout map cells; the
// map's centre at start-up.
MapCell Centre{GreenwichColumn, EquatorRow};

}  // namespace

MapCell ZoomCentre() { return Centre; }
void SetZoomCentre(MapCell cell) { Centre = cell; }
void ResetZoomCentre() { SetZoomCentre({GreenwichColumn, EquatorRow}); }

void DrawMagnifier() {
    if (HiRes()) return;
    SelectDisplayWindow(ZoomPanel());
    const kit::Rect map = kit::WindowScreenRect(MapWindow());
    const int left = map.left - 1 + Centre.column - 10;
    const int top = map.top - 1 + Centre.row - 10;
    kit::Rect source;
    kit::SetRect(source, left, top, left + 19, top + 19);
    kit::CopyPixels(source, kit::WindowScreenRect(ZoomPanel()));
}

bool MoveMagnifier(int key) {
    if (HiRes()) return false;
    for (const MagnifierKey& m : MagnifierKeys) {
        if (key != m.digit && key != m.keypad) continue;
        const int column = Centre.column + m.dColumn, row = Centre.row + m.dRow;
        if (column < 1 || column > MapColumns || row < 1 || row > MapRows) ShowMessage("CAN`T: out of window!");
        else SetZoomCentre({column, row});
        return true;
    }
    return false;
}

}  // namespace vespra
