// Fuzz target: curve files, loaded then drawn. The first byte picks the
// layout (320 or 640 wide) and the night shading; the second the globe's
// rotation, the third the curve's shift in columns; the rest is the file.
// Whatever the file holds, a curve that loads has every point in a map
// column and row (or none, x < 0), a file that does not load leaves the
// curve as it was, and drawing touches nothing outside the map window and
// its label strip. Without night shading, drawing twice gives the map back.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "clock/clock.hpp"
#include "entry/entry.hpp"
#include "fuzz_scratch.hpp"
#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "platform/host.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "sun/sun.hpp"
#include "support/screen_setup.hpp"

namespace {

// Whether the screen still holds `before` outside the map window and the
// label strip (or, mapOnly, inside the map window), compared a row's
// stretch at a time.
bool Unchanged(const std::vector<std::uint8_t>& before, bool mapOnly) {
    const kit::Rect map = kit::WindowScreenRect(vespra::MapWindow());
    const kit::Rect strip = kit::WindowScreenRect(vespra::LeftStrip());
    const kit::Framebuffer& fb = kit::Screen();
    const auto same = [&](int y, int from, int to) {  // screen columns from..to of row y
        from = std::max(from, 1);
        to = std::min(to, fb.width);
        if (from > to) return true;
        const std::size_t at = static_cast<std::size_t>(y - 1) * fb.width + (from - 1);
        return std::memcmp(before.data() + at, fb.pixels.data() + at, static_cast<std::size_t>(to - from + 1)) == 0;
    };
    for (int y = 1; y <= fb.height; ++y) {
        const bool inMap = y >= map.top && y <= map.bottom, inStrip = y >= strip.top && y <= strip.bottom;
        if (mapOnly) {
            if (inMap && !same(y, map.left, map.right)) return false;
            continue;
        }
        // The stretches left of, between and right of the two rectangles.
        std::vector<std::pair<int, int>> skip;
        if (inMap) skip.emplace_back(map.left, map.right);
        if (inStrip) skip.emplace_back(strip.left, strip.right);
        std::sort(skip.begin(), skip.end());
        int x = 1;
        for (const auto& [left, right] : skip) {
            if (!same(y, x, left - 1)) return false;
            x = std::max(x, right + 1);
        }
        if (!same(y, x, fb.width)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_scratch::Initialize("curves");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 3) return 0;
    const std::uint16_t device = (bytes[0] & 1) ? 0x0220 : 0x0200;
    const std::string_view file(reinterpret_cast<const char*>(bytes + 3), size - 3);
    fuzz_scratch::WriteFile("CURV0115.DXS", file);

    testing_support::SetUpTestLayout(device);
    vespra::ResetClockState();
    vespra::ResetCurveState();
    vespra::ResetMenuState();
    const bool nightInvert = (bytes[0] & 2) != 0;
    const int globeRotation = bytes[1];
    bios::ClearKeyboard();
    bios::TypeAhead("\x1b");  // the Esc that clears a "CAN`T: read" message
    // A map of stripes, so that a wrong inversion shows.
    vespra::SelectDisplayWindow(vespra::MapWindow());
    const kit::Rect area = kit::WindowRect();
    for (int y = area.top; y <= area.bottom; ++y) {
        kit::PenColour(static_cast<kit::Colour>(y % 3));
        kit::Rect row;
        kit::SetRect(row, area.left, y, area.right, y);
        kit::PaintRect(row);
    }

    const vespra::CurveStateRecord before = vespra::CurveState();
    bool loaded = false;
    try {
        loaded = vespra::LoadCurve(1, 15);
    } catch (const host::ProgramEnd&) {
        std::abort();  // an unreadable curve file is never fatal
    }
    if (!loaded) {
        if (vespra::CurveState().loaded != before.loaded || vespra::CurveState().pointCount != before.pointCount)
            std::abort();
        return 0;
    }
    if (vespra::CurveState().pointCount < 0 || vespra::CurveState().pointCount > vespra::MaxCurvePoints) std::abort();
    for (int i = 1; i <= vespra::CurveState().pointCount; ++i) {
        const vespra::CurvePoint& p = vespra::CurveState().points[i];
        if (p.x >= 0 && (p.x < 1 || p.x > 212 || p.y < 1 || p.y > 155)) std::abort();
    }
    vespra::CurveStateRecord turned = vespra::CurveState();
    turned.shiftColumns = static_cast<std::int8_t>(bytes[2]);  // loading set it to 0
    vespra::SetCurveState(turned);

    const std::vector<std::uint8_t> screen = kit::Screen().pixels;
    vespra::DrawCurve(globeRotation, nightInvert);
    if (!Unchanged(screen, false)) std::abort();
    if (!nightInvert) {
        vespra::DrawCurve(globeRotation, nightInvert);
        if (!Unchanged(screen, true)) std::abort();
    }
    return 0;
}
