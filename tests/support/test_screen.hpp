// A screen set up as start-up leaves it, for tests of the parts that draw:
// the layout, the menu's area, the records and the flags.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"
#include "support/screen_setup.hpp"
#include "world/records.hpp"

// Tests arrange the program's state as the owners do. The menu flags are set
// through their setters (SetDoneFlag); the world options, which many tests
// set before they run a menu or a command, are brought into each test
// file's unnamed namespace by their plain names: there `ShowEquator = false;`
// writes the option. The program's sources never include this file, so for
// them the plain names stay read-only.
namespace vespra {
namespace {
using owners::EquatorText;
using owners::InvertText;
using owners::MarkWithCrosshairs;
using owners::MarkWithX;
using owners::NightInvert;
using owners::ShowEquator;
}  // namespace
}  // namespace vespra

namespace testing_support {

// The layout's screen (see screen_setup.hpp) with the menu's area below its
// banner, as the first menu leaves it.
inline void SetUpTestScreen(std::uint16_t deviceCode) {
    SetUpTestLayout(deviceCode);
    vespra::PlaceMenuArea();
}

// A screen as start-up leaves it, every record at its start-up value, the
// flags clear, nothing typed ahead, and every drawn text recorded in DrawnTexts.
inline void StartRecordedScreen(std::uint16_t deviceCode) {
    kit::SetTextHook(nullptr);
    ResetKeyboard();
    SetUpTestScreen(deviceCode);
    vespra::ResetProgramState();
    DrawnTexts.clear();
    kit::SetTextHook(RecordText);
}

// Runs the command once for each case's keys, typed ahead on a cleared
// record of drawn texts; a run that asked for another key would end the
// program. `check` then looks at what was drawn.
template <class Command, class Check>
void ExpectEachCancels(const std::vector<std::pair<const char*, std::string>>& cases, Command command, Check check) {
    for (const auto& [name, keys] : cases) {
        SCOPED_TRACE(name);
        DrawnTexts.clear();
        bios::TypeAhead(keys);
        command();
        check();
    }
}

// Stops recording and leaves the flags and records as start-up set them.
inline void EndRecordedScreen() {
    kit::SetTextHook(nullptr);
    vespra::ResetProgramState();
}

}  // namespace testing_support
