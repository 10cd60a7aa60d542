// The screen of one layout, for tests of the parts that draw: the kit
// started for a device code, the windows and the colour table.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "support/drawn_texts.hpp"

namespace testing_support {

// The colour table, one colour a role in ColourRole's order (MapLow first,
// WindowBack last).
inline void SetColourTable(const std::array<kit::Colour, 13>& colours) {
    for (int role = 1; role <= static_cast<int>(colours.size()); ++role)
        vespra::SetColour(static_cast<vespra::ColourRole>(role), colours[static_cast<std::size_t>(role - 1)]);
}

// The sixteen-colour default table.
inline constexpr std::array<kit::Colour, 13> DefaultColours{13, 12, 14, 15, 15, 12, 2, 12, 11, 7, 15, 12, 2};

// The kit started for a device code and the screen's layout read from it, as
// SetUpScreen reads it; no windows yet.
inline void StartTestScreen(std::uint16_t deviceCode) {
    kit::ResetForTest(deviceCode);
    vespra::ReadScreenLayout();
}

// Starts the kit for a device code, sets the layout and creates the windows,
// with the sixteen-colour default table.
inline void SetUpTestLayout(std::uint16_t deviceCode) {
    StartTestScreen(deviceCode);
    SetColourTable(DefaultColours);
    vespra::CreateDisplayWindows();
    kit::SelectWindow(*vespra::ScreenWindow());
}

// Keys as the keyboard delivers them, for bios::TypeAhead.
inline const std::string F9Key("\0\x43", 2);
inline const std::string EscKey("\x1b");

// A text drawn at a base position (scaled as the reports place their text).
inline Drawn At(int x, int y, const std::string& text) { return {vespra::ScaleX(x), vespra::ScaleY(y), text}; }

// The text drawn right after the one at the base position, on the same line.
inline std::string TextAfter(int x, int y) {
    for (std::size_t i = 0; i + 1 < DrawnTexts.size(); ++i)
        if (DrawnTexts[i].x == vespra::ScaleX(x) && DrawnTexts[i].y == vespra::ScaleY(y)) {
            if (DrawnTexts[i + 1].y != vespra::ScaleY(y)) return "(next text on another line)";
            return DrawnTexts[i + 1].text;
        }
    return "(nothing at " + std::to_string(x) + "," + std::to_string(y) + ")";
}

}  // namespace testing_support
