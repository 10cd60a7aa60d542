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

namespace testing_support {

// Every part's state that this test program's folder can see, back to how
// start-up leaves it: each folder's test program defines it once
// (tests/FOLDER/tested_state.cpp), through the resets its parts offer.
void ResetTestedState();

}  // namespace testing_support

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
    ResetTestedState();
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
    ResetTestedState();
}

}  // namespace testing_support
