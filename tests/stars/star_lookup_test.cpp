/*
 * Checks LookUpStar against small star files that each test builds and opens before its first
 * lookup. The typed text is matched with a key in the index, and that item's data reference picks
 * the record that supplies the full name and position.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "stars/star_fixture.hpp"
#include "stars/stars.hpp"

namespace {

using namespace vespra;
using namespace star_fixture;

class StarLookUp : public StarFilesTest {
protected:
    void OpenStars() {
        // Data references count from 1 because record 0 is the header, so item "WA" with reference
        // 3 leads to the third star. Keys stand in ascending order on one page without children.
        Open(DataFileBytes({{"AUSTRALIA", -33, 151}, {"W", 40, -74}, {"WA", 47, -120}, {"ZONE 14", 0, -180}}),
             IndexFileBytes(1, {Page{{{"AUSTRALI", 1, 0}, {"W", 2, 0}, {"WA", 3, 0}, {"ZONE 14", 4, 0}}}}));
    }
};

TEST_F(StarLookUp, FoundGivesThePositionAndFullName) {
    OpenStars();
    struct Case {
        std::string typed, name;
        double latitude, longitude;
    };
    const Case cases[] = {
        {"AUSTRALI", "AUSTRALIA", -33.0, 151.0},
        {"AUSTRALIAN ANTARCTIC TERRITORY", "AUSTRALIA", -33.0, 151.0},
        {"W", "W", 40.0, -74.0},
        {"WA", "WA", 47.0, -120.0},
        {"ZONE 14", "ZONE 14", 0.0, -180.0},
    };
    for (const Case& c : cases) {
        const std::optional<Place> star = LookUpStar(c.typed);
        ASSERT_TRUE(star.has_value()) << c.typed;
        EXPECT_EQ(star->name, c.name) << c.typed;
        EXPECT_EQ(star->latitude, c.latitude) << c.typed;
        EXPECT_EQ(star->longitude, c.longitude) << c.typed;
    }
}

TEST_F(StarLookUp, UnknownFindsNothing) {
    OpenStars();
    // Case, length and trailing spaces all count: "AUSTRAL" is one letter short of its key, and
    // "ZONE 14 " is one space longer than its own.
    for (const std::string typed : {"australi", "AUSTRAL", "W ", "ZONE 1", "ZONE 14 ", ""})
        EXPECT_FALSE(LookUpStar(typed).has_value()) << '"' << typed << '"';
}

// The edges of a sound record: a name filling its 25 characters, a key its 8,
// the poles and both ends of the longitudes.
TEST_F(StarLookUp, RecordsAtTheEdgesOfTheirFieldsAreSound) {
    // A 25-character name fills bytes 3 to 27 of its record, right up to the latitude at 28. Key
    // "T" differs from name "~ !", so the result must come from the data record.
    Open(DataFileBytes({{std::string(25, 'N'), 90, 180}, {"S", -90, -180}, {"~ !", 0, 0}}),
         IndexFileBytes(1, {Page{{{"ABCDEFGH", 1, 0}, {"S", 2, 0}, {"T", 3, 0}}}}));
    struct Case {
        std::string typed, name;
        double latitude, longitude;
    };
    const Case cases[] = {{"ABCDEFGHIJK", std::string(25, 'N'), 90, 180}, {"S", "S", -90, -180}, {"T", "~ !", 0, 0}};
    for (const Case& c : cases) {
        const std::optional<Place> star = LookUpStar(c.typed);
        ASSERT_TRUE(star.has_value()) << c.typed;
        EXPECT_EQ(star->name, c.name);
        EXPECT_EQ(star->latitude, c.latitude);
        EXPECT_EQ(star->longitude, c.longitude);
    }
}

}  // namespace
