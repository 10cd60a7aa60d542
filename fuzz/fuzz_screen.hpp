// The screen of one layout for the fuzz targets that draw: the kit started
// for a device code, the layout, the windows and the sixteen-colour table,
// with the screen window selected.
#pragma once

#include <cstdint>

#include "platform/kit.hpp"
#include "screen/screen.hpp"

namespace fuzz_screen {

inline void SetUpLayout(std::uint16_t deviceCode) {
    kit::ResetForTest(deviceCode);
    kit::GetScreenRect(vespra::ScreenRect);
    vespra::ScreenWindow = kit::CurrentWindow();
    vespra::HiRes = vespra::HiResForWidth(vespra::ScreenRect.right);
    vespra::ColourTable = {0, 13, 12, 14, 15, 15, 12, 2, 12, 11, 7, 15, 12, 2};
    vespra::CreateDisplayWindows();
    kit::SelectWindow(*vespra::ScreenWindow);
}

}  // namespace fuzz_screen
