// A screen set up as start-up leaves it, for tests of the parts that draw.
#pragma once

#include <cstdint>

#include "platform/kit.hpp"
#include "screen/screen.hpp"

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

}  // namespace testing_support
