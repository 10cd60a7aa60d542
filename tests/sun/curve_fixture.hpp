// Shared helpers of the curve tests: a fresh screen with a blank map, the
// curve state as start-up leaves it, curve files written into a temporary
// current directory, and keys typed ahead.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "platform/dos.hpp"
#include "platform/host_state.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"
#include "support/test_screen.hpp"

namespace curve_test {

constexpr std::uint16_t Layout640 = 0x0220;  // 640 x 350, 16 colours
constexpr std::uint16_t Layout320 = 0x0200;  // 320 x 200, 16 colours

const std::string Esc("\x1b");
const std::string F9("\0\x43", 2);

using Point = std::pair<int, int>;

// A curve file: record 0, the count (and an unused word), then the points.
inline std::vector<unsigned char> CurveBytes(int count, const std::vector<Point>& points) {
    std::vector<unsigned char> b(4, 0);
    auto word = [&b](int v) {
        const auto u = static_cast<std::uint16_t>(v);
        b.push_back(static_cast<unsigned char>(u & 0xFF));
        b.push_back(static_cast<unsigned char>(u >> 8));
    };
    word(count);
    word(0);
    for (const auto& [x, y] : points) {
        word(x);
        word(y);
    }
    return b;
}
inline std::vector<unsigned char> CurveBytes(const std::vector<Point>& points) {
    return CurveBytes(static_cast<int>(points.size()), points);
}

class CurveTest : public ::testing::Test {
protected:
    // What the display hands to the curve's drawing: the globe's rotation
    // and the night shading, as start-up leaves them unless a test turns them.
    int globeRotation = 0;
    bool nightInvert = true;

    void SetUp() override {
        testing_support::ResetKeyboard();
        testing_support::ResetTestedState();
        testing_support::DrawnTexts.clear();
        dos::MapDrive('A', dir.string());
        UseLayout(Layout320);
    }
    void TearDown() override {
        kit::SetTextHook(nullptr);
        bios::ClearKeyboard();
        vespra::SetDisplayRequested(false);
    }

    // A fresh screen; the map window cleared to colour 0; texts recorded.
    static void UseLayout(std::uint16_t code) {
        testing_support::SetUpTestScreen(code);
        vespra::SelectDisplayWindow(vespra::MapWindow());
        kit::BackColour(0);
        kit::EraseRect(kit::WindowRect());
        kit::SetTextHook(testing_support::RecordText);
    }
    void WriteCurve(const std::string& name, const std::vector<unsigned char>& bytes) const {
        testing_support::WriteFile(dir / name, bytes);
    }
    static void Type(const std::string& keys) { bios::TypeAhead(keys); }
    static bool KeysLeft() { return !host::Keyboard().waiting.empty(); }
    static bool Drew(const std::string& text) { return testing_support::TimesDrawn(text) > 0; }

    // A pixel of the map window, in its own coordinates; -1 off the screen.
    static int MapPixel(int x, int y) {
        const kit::Rect r = kit::WindowScreenRect(vespra::MapWindow());
        return kit::PixelAt(r.left - 1 + x, r.top - 1 + y);
    }
    // The top-left pixel of a map cell in either layout.
    static int CellPixel(int column, int row) {
        return vespra::HiRes() ? MapPixel(2 * column - 1, 2 * row - 1) : MapPixel(column, row);
    }
    // Every pixel of the screen outside the map window and the label strip.
    static std::vector<int> OutsideMap() {
        const kit::Rect m = kit::WindowScreenRect(vespra::MapWindow());
        const kit::Rect l = kit::WindowScreenRect(vespra::LeftStrip());
        auto inside = [](const kit::Rect& r, int x, int y) {
            return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
        };
        const kit::Framebuffer& fb = kit::Screen();
        std::vector<int> pixels;
        for (int y = 1; y <= fb.height; ++y)
            for (int x = 1; x <= fb.width; ++x)
                if (!inside(m, x, y) && !inside(l, x, y)) pixels.push_back(kit::PixelAt(x, y));
        return pixels;
    }

    testing_support::TempDir dir{"curve"};
};

}  // namespace curve_test
