// A screen set up as start-up leaves it, for tests of the parts that draw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/bios.hpp"
#include "platform/kit.hpp"
#include "screen/records.hpp"
#include "screen/screen.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"

namespace testing_support {

// Starts the kit for a device code, sets the layout and creates the windows,
// with the sixteen-colour default table.
inline void SetUpTestScreen(std::uint16_t deviceCode) {
    kit::ResetForTest(deviceCode);
    kit::GetScreenRect(vespra::ScreenRect);
    vespra::ScreenWindow = kit::CurrentWindow();
    vespra::HiRes = vespra::HiResForWidth(vespra::ScreenRect.right);
    vespra::ColourTable = {0, 13, 12, 14, 15, 15, 12, 2, 12, 11, 7, 15, 12, 2};
    vespra::CreateDisplayWindows();
    kit::SelectWindow(*vespra::ScreenWindow);
    vespra::MenuArea = {1, 25, vespra::ScreenRect.right, vespra::ScreenRect.bottom};
}

// Keys as the keyboard delivers them, for bios::TypeAhead.
inline const std::string F9Key("\0\x43", 2);
inline const std::string EscKey("\x1b");

// A screen as start-up leaves it, every record at its start-up value, the
// flags clear, nothing typed ahead, and every drawn text recorded in DrawnTexts.
inline void StartRecordedScreen(std::uint16_t deviceCode) {
    kit::SetTextHook(nullptr);
    ResetKeyboard();
    SetUpTestScreen(deviceCode);
    vespra::SetRecordDefaults();
    vespra::DoneFlag = vespra::CancelFlag = vespra::QuitFlag = vespra::InvalidFlag = false;
    vespra::DisplayRequested = false;
    vespra::CommandTitle.clear();
    DrawnTexts.clear();
    kit::SetTextHook(RecordText);
}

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

// Runs the command once for each case's keys, typed ahead on a cleared
// record of drawn texts: each run must end with CancelFlag set; `check` then
// looks at what was drawn.
template <class Command, class Check>
void ExpectEachCancels(const std::vector<std::pair<const char*, std::string>>& cases, Command command, Check check) {
    for (const auto& [name, keys] : cases) {
        SCOPED_TRACE(name);
        DrawnTexts.clear();
        vespra::CancelFlag = false;
        bios::TypeAhead(keys);
        command();
        EXPECT_TRUE(vespra::CancelFlag);
        check();
    }
}

// Stops recording and leaves the flags and records as start-up set them.
inline void EndRecordedScreen() {
    kit::SetTextHook(nullptr);
    vespra::SetRecordDefaults();
    vespra::DoneFlag = vespra::CancelFlag = vespra::QuitFlag = vespra::InvalidFlag = false;
    vespra::DisplayRequested = false;
}

}  // namespace testing_support
