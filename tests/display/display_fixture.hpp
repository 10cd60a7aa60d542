// A display test: a fresh screen in one layout, the display's state as
// start-up leaves it, a synthetic latitude table and helpers to read the map.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "display/display.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"
#include "support/test_screen.hpp"

namespace display_test {

constexpr std::uint16_t Layout640 = 0x0220;  // 640 x 350, 16 colours
constexpr std::uint16_t Layout320 = 0x0200;  // 320 x 200, 16 colours
constexpr int InvertMask = 15;

// Everything drawn as text, in screen coordinates of the pen.
using testing_support::Drawn;
inline std::vector<Drawn>& TextLog = testing_support::DrawnTexts;
inline void LogText(int x, int y, std::string_view text) { testing_support::RecordText(x, y, text); }

class DisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetKeyboard();
        testing_support::ResetTestedState();
        vespra::ResetMapState();
        // Row i lies at latitude 100 - i: whole degrees, 99 at the top.
        vespra::LatitudeRows rows{};
        for (int i = 1; i <= 155; ++i) rows[i] = 100.0 - static_cast<double>(i);
        vespra::UseLatitudeTable(rows);
        TextLog.clear();
    }
    void TearDown() override { kit::SetTextHook(nullptr); }

    static void UseLayout(std::uint16_t code) {
        testing_support::SetUpTestScreen(code);
        vespra::SetZoomCentre({106, 78});
    }
    static int Width() { return vespra::HiRes() ? 424 : 212; }
    static int Height() { return vespra::HiRes() ? 310 : 155; }

    // A pixel of the map window, in its own coordinates.
    static int MapPixel(int x, int y) {
        const kit::Rect r = kit::WindowScreenRect(vespra::MapWindow());
        return kit::PixelAt(r.left - 1 + x, r.top - 1 + y);
    }
    // The top-left pixel of a 320-layout map cell.
    static int CellPixel(int column, int row) {
        return vespra::HiRes() ? MapPixel(2 * column - 1, 2 * row - 1) : MapPixel(column, row);
    }
    static std::vector<int> MapPixels() {
        std::vector<int> out;
        for (int y = 1; y <= Height(); ++y)
            for (int x = 1; x <= Width(); ++x) out.push_back(MapPixel(x, y));
        return out;
    }
    static void FillRandomMap(unsigned seed) {
        std::mt19937 gen(seed);
        for (int column = 1; column <= vespra::MaxMapByteColumns; ++column)
            for (int row = 1; row <= vespra::MaxMapHeight; ++row)
                vespra::SetMapByte(column, row, static_cast<std::uint8_t>(gen()));
    }
    static void StartTextLog() {
        TextLog.clear();
        kit::SetTextHook(&LogText);
    }
    static bool LoggedText(const std::string& text) {
        for (const Drawn& d : TextLog)
            if (d.text == text) return true;
        return false;
    }
    static bool Logged(int x, int y, const std::string& text) {
        for (const Drawn& d : TextLog)
            if (d.x == x && d.y == y && d.text == text) return true;
        return false;
    }
};

}  // namespace display_test
