// The location slots: marking them through their two menus, the rule that
// keeps a slot empty, and the Where menu's choices and refusals.
#include "locations/locations.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menu/menu.hpp"
#include "platform/bios.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "stars/star_fixture.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"
#include "support/test_screen.hpp"

namespace vespra {
namespace {

using testing_support::Drawn;
using testing_support::DrawnTexts;
using testing_support::RecordText;
using testing_support::TimesDrawn;
using testing_support::WasDrawn;

const std::string& F9 = testing_support::F9Key;
const std::string& Esc = testing_support::EscKey;

// Star files of two stars on drive I, a screen as start-up leaves it, the
// slots empty and every drawn text recorded.
class LocationsTest : public star_fixture::StarFilesTest {
protected:
    // The base class is set up before the star files are opened. The index keys are shorter than
    // the names in the data: "AUSTRALI" leads to AUSTRALIA and "BOSNIA" to BOSNIA AND HERZEGOVINA.
    void SetUp() override {
        StarFilesTest::SetUp();
        using namespace star_fixture;
        Open(DataFileBytes({{"AUSTRALIA", -33, 151}, {"BOSNIA AND HERZEGOVINA", 44, 18}}),
             IndexFileBytes(1, {Page{{{"AUSTRALI", 1, 0}, {"BOSNIA", 2, 0}}}}));
        testing_support::StartRecordedScreen(0x0220);
    }
    // Undoes SetUp in reverse order: the recording ends before the base class takes down its part.
    void TearDown() override {
        testing_support::EndRecordedScreen();
        StarFilesTest::TearDown();
    }

    // The whole dialogue must be queued before the command starts, as the command reads its keys
    // while it runs. "2Sbosnia\r" is slot 2, a star, its name and Enter. The outcome is read from
    // LocationSlots, DisplayRequested and CancelFlag.
    static void Mark(const std::string& keys) {
        bios::TypeAhead(keys);
        MarkLocationCommand();
    }
};

// A menu's title as the menu engine draws it.
Drawn MenuTitle(const std::string& title) { return {ScreenRect().right / 2, 35, title}; }
// Row 1..10 of a menu.
Drawn MenuRow(int row, const std::string& text) { return {ScreenRect().right / 2 - 80, 35 + 15 * row, text}; }
// An entry window's title.
Drawn WindowTitle(const std::string& title) { return {ScreenRect().right / 2, 45, title}; }

void ExpectSlot(int n, bool inUse, const std::string& name = "", double latitude = 0, double longitude = 0) {
    const LocationSlot& slot = LocationSlots()[n];
    EXPECT_EQ(slot.inUse, inUse) << "slot " << n;
    if (!inUse || !slot.inUse) return;
    EXPECT_EQ(slot.name, name) << "slot " << n;
    EXPECT_DOUBLE_EQ(slot.latitude, latitude) << "slot " << n;
    EXPECT_DOUBLE_EQ(slot.longitude, longitude) << "slot " << n;
}

TEST_F(LocationsTest, StoreSlotKeepsThePositionOfAnEmptiedSlotOut) {
    struct Case {
        const char* name;
        double latitude, longitude;
        bool stored;
    };
    const Case cases[] = {
        {"an ordinary place", 40.7, -74, true},
        {"90N at 180W", 90, -180, true},
        {"0 at 180E", 0, 180, true},
        {"90N at 180E", 90, 180, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool heldBefore : {false, true}) {
            testing_support::ResetTestedState();
            if (heldBefore) StoreSlot(2, 10, 20, "BEFORE");
            StoreSlot(2, c.latitude, c.longitude, "PLACE");
            ExpectSlot(2, c.stored, "PLACE", c.latitude, c.longitude);
            ExpectSlot(1, false);
            ExpectSlot(3, false);
        }
    }
    StoreSlot(1, 1, 2, "A NAME OF TWENTY-FIVE CHS");
    ExpectSlot(1, true, "A NAME OF TWENTY-FIV", 1, 2);
    // Slot numbers outside 1..3 change nothing.
    StoreSlot(0, 1, 2, "X");
    StoreSlot(4, 1, 2, "X");
    ExpectSlot(1, true, "A NAME OF TWENTY-FIV", 1, 2);
    ExpectSlot(2, false);
    ExpectSlot(3, false);
}

TEST_F(LocationsTest, MarkingAStarOrAUniqueLocationGoesToTheDisplay) {
    Mark("2Sbosnia\r");
    ExpectSlot(2, true, "BOSNIA AND HERZEGOVI", 44, 18);
    EXPECT_TRUE(DisplayRequested());
    EXPECT_EQ(CommandTitle(), "MARK LOCATION");
    EXPECT_TRUE(WasDrawn(MenuTitle("Location Nr Menu")));
    int row = 0;
    for (const char* item : {"1  location 1", "2  location 2", "3  location 3", "X  CANCEL"})
        EXPECT_TRUE(WasDrawn(MenuRow(++row, item))) << item;
    EXPECT_TRUE(WasDrawn(MenuTitle("Location Type Menu")));
    row = 0;
    for (const char* item : {"S  a STAR", "U  a UNIQUE location", "X  CANCEL"})
        EXPECT_TRUE(WasDrawn(MenuRow(++row, item))) << item;
    EXPECT_TRUE(WasDrawn(WindowTitle("MARK LOCATION-ENTER STAR")));

    // The same slot again, now typed in: the star is replaced.
    SetDisplayRequested(false);
    DrawnTexts.clear();
    Mark("2u40.7N\r74W\r");
    ExpectSlot(2, true, "UNIQUE", 40.7, -74);
    EXPECT_TRUE(DisplayRequested());
    EXPECT_TRUE(WasDrawn(WindowTitle("MARK LOCATION-ENTER UNIQUE DATA")));

    // 90N at 180E empties the slot that held it.
    Mark("2U90N\r180E\r");
    ExpectSlot(2, false);
}

TEST_F(LocationsTest, CancellingEitherMenuOrAnEntryLeavesTheSlots) {
    StoreSlot(1, 10, 20, "KEPT");
    const std::pair<const char*, std::string> cases[] = {
        {"X in the number menu", "X"},      {"F9 in the number menu", F9},
        {"X in the type menu", "1X"},       {"F9 in the type menu", "1" + F9},
        {"F9 at the latitude", "1U" + F9},  {"F9 at the longitude", "1U45N\r" + F9},
        {"F9 at the star name", "1S" + F9}, {"F9 after an unknown star", "1SXYZ\r" + Esc + F9},
    };
    for (const auto& [name, keys] : cases) {
        SCOPED_TRACE(name);
        SetDisplayRequested(false);
        Mark(keys);
        EXPECT_TRUE(CancelFlag());
        EXPECT_FALSE(DisplayRequested());
        ExpectSlot(1, true, "KEPT", 10, 20);
        ExpectSlot(2, false);
        ExpectSlot(3, false);
    }
}

// The number menu is drawn for Enter, Esc, 4 and the accepted 3, four times in all; the type menu
// for Enter, Z and the accepted U, three times. The rest, "1\r2\r", is the position.
TEST_F(LocationsTest, OtherKeysShowTheSameMenuAgain) {
    Mark("\r" + Esc + "4" + "3" + "\r" + "Z" + "U1\r2\r");
    EXPECT_EQ(TimesDrawn("Location Nr Menu"), 4);
    EXPECT_EQ(TimesDrawn("Location Type Menu"), 3);
    ExpectSlot(3, true, "UNIQUE", 1, 2);
}

struct WhereResult {
    bool cancelled;
    double latitude, longitude;
    std::string name;
};

// The menu's place, or cancelled: no place, and CancelFlag set for the menu above.
WhereResult Where(const std::string& title, const std::string& keys) {
    bios::TypeAhead(keys);
    const std::optional<Place> place = WhereMenu(title);
    EXPECT_NE(DoneFlag(), CancelFlag());
    EXPECT_EQ(place.has_value(), !CancelFlag());
    if (!place) return {true, -1, -1, ""};
    return {false, place->latitude, place->longitude, place->name};
}

// A place taken from a slot is called "Location 1", not by its stored name NEW YORK; a star brings
// its own name and a typed position is called UNIQUE.
TEST_F(LocationsTest, WhereMenuPicksAStarAUniqueLocationOrASlot) {
    StoreSlot(1, 40.7, -74, "NEW YORK");
    StoreSlot(3, -33.9, 151.2, "SYDNEY");
    struct Case {
        const char* name;
        std::string keys;
        WhereResult expected;
        std::string window;  // the entry window's title, if one opens
    };
    const Case cases[] = {
        {"slot 1 by its number", "1", {false, 40.7, -74, "Location 1"}, ""},
        {"slot 3", "3", {false, -33.9, 151.2, "Location 3"}, ""},
        {"a star", "Saustralia\r", {false, -33, 151, "AUSTRALIA"}, "SOLUTION-ENTER STAR"},
        {"a unique location", "U10S\r20E\r", {false, -10, 20, "UNIQUE"}, "UNIQUE-ENTER UNIQUE DATA"},
        {"other keys first", "\r" + Esc + "Q1", {false, 40.7, -74, "Location 1"}, ""},
        {"cancelled by X", "X", {true, -1, -1, ""}, ""},
        {"cancelled by F9", F9, {true, -1, -1, ""}, ""},
        {"star entry cancelled", "S" + F9, {true, -1, -1, ""}, "SOLUTION-ENTER STAR"},
        {"unique entry cancelled", "U" + F9, {true, -1, -1, ""}, "UNIQUE-ENTER UNIQUE DATA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, since the same titles and rows would otherwise still be there
        // from the case before.
        DrawnTexts.clear();
        const WhereResult r = Where("SOLUTION", c.keys);
        EXPECT_EQ(r.cancelled, c.expected.cancelled);
        if (!r.cancelled) {
            EXPECT_EQ(r.name, c.expected.name);
            EXPECT_DOUBLE_EQ(r.latitude, c.expected.latitude);
            EXPECT_DOUBLE_EQ(r.longitude, c.expected.longitude);
        }
        EXPECT_EQ(TimesDrawn("CAN`T: no Location 1"), 0);
        if (!c.window.empty()) {
            EXPECT_TRUE(WasDrawn(WindowTitle(c.window)));
        }
        EXPECT_TRUE(WasDrawn(MenuTitle("SOLUTION Where Menu")));
        int row = 0;
        for (const char* item : {"S  a STAR", "U  a UNIQUE location", "1  at LOCATION 1", "2  at LOCATION 2",
                                 "3  at LOCATION 3", "X  CANCEL"})
            EXPECT_TRUE(WasDrawn(MenuRow(++row, item))) << item;
    }
    // Only the command's choice reads the slots; nothing was changed.
    ExpectSlot(1, true, "NEW YORK", 40.7, -74);
    ExpectSlot(2, false);
    ExpectSlot(3, true, "SYDNEY", -33.9, 151.2);
}

TEST_F(LocationsTest, AnEmptySlotIsRefusedWithItsDigit) {
    StoreSlot(1, 40.7, -74, "NEW YORK");
    for (int digit : {2, 3}) {
        SCOPED_TRACE(digit);
        DrawnTexts.clear();
        // The message stays until Esc; the key before it is swallowed.
        const WhereResult r = Where("MUF RECEIVER", std::to_string(digit) + "1" + Esc);
        EXPECT_TRUE(r.cancelled);
        EXPECT_EQ(TimesDrawn("CAN`T: no Location " + std::to_string(digit)), 1);
        EXPECT_EQ(TimesDrawn("MUF RECEIVER Where Menu"), 1);
    }
    // A digit that names no slot is refused the same way, without looking
    // outside the slots.
    for (int digit : {0, 4}) {
        SCOPED_TRACE(digit);
        DrawnTexts.clear();
        bios::TypeAhead(Esc);
        EXPECT_FALSE(LocationFromSlot(digit).has_value());
        EXPECT_EQ(TimesDrawn("CAN`T: no Location " + std::to_string(digit)), 1);
    }
}

// The 35 characters and " Where Menu" would make 46; the cut at 40 leaves five of the suffix, "
// Wher".
TEST_F(LocationsTest, WhereMenuTitleHoldsFortyCharacters) {
    Where("A TITLE OF THIRTY-FIVE CHARACTERS !", "X");
    EXPECT_TRUE(WasDrawn(MenuTitle("A TITLE OF THIRTY-FIVE CHARACTERS ! Wher")));
}

}  // namespace
}  // namespace vespra
