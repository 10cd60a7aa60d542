// What a star prompt finds beyond the typed keys, on the star files of the
// data disk: locators, callsigns, names as typed, aliases, and misses.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "bundled_star_files.hpp"
#include "disk/disk.hpp"
#include "stars/stars.hpp"

namespace {

using namespace vespra;

using ResolveStarOnDataDisk = star_fixture::BundledStarFiles;

struct Case {
    const char* typed;
    const char* name;  // nullptr: refused
    double latitude, longitude;
};

TEST_F(ResolveStarOnDataDisk, TypedTextsAndWhatTheyFind) {
    const Case cases[] = {
        // keys as before
        {"ITALY", "Italy", 43, 13},
        {"ZONE 14", "CQ ZONE 14", 51, 10},
        {"W5", "United States", 38, -92},
        // locators: the centre of the square, in any case
        {"FN31", "FN31", 41.5, -73},
        {"FN31PR", "FN31PR", 41 + 17.5 / 24, -74 + 15.5 * 2 / 24},
        {"fn31pr", "FN31PR", 41 + 17.5 / 24, -74 + 15.5 * 2 / 24},
        {"JO31ab12", "JO31AB12", 51 + 1.0 / 24 + 2.5 / 240, 6 + 3.0 / 240},
        {"AA00", "AA00", -89.5, -179},
        {"RR99XX99", "RR99XX99", 90 - 0.5 / 240, 180 - 1.0 / 240},
        // callsigns: exact callsign or longest prefix, named by both
        {"W1AW", "W1AW United States", 38, -92},
        {"DL1ABC", "DL1ABC Fed. Rep. of", 51, 10},
        {"JA1XYZ", "JA1XYZ Japan", 36, 138},
        {"KH6ABC", "KH6ABC Hawaii", 21, -157},
        {"VK9NS", "VK9NS Norfolk Island", -29, 168},
        {"4U1UN", "4U1UN United Nations", 41, -74},
        {"g3abc", "G3ABC England", 53, -1},
        {"UA9ABC", "UA9ABC Asiatic Russi", 56, 84},
        {"3D20CR", "3D20CR Conway Reef", -22, 175},
        // names as the entry field gives them, and aliases
        {"CEUTA  MELILLA", "Ceuta & Melilla", 36, -5},
        {"TURKS  CAICOS ISLANDS", "Turks & Caicos Islands", 22, -72},
        {"USA", "United States", 38, -92},
        {"GERMANY", "Fed. Rep. of Germany", 51, 10},
        {"RUSSIA", "European Russia", 54, 41},
        {"HOLLAND", "Netherlands", 52, 5},
        {"SOUTH KOREA", "Republic of Korea", 36, 128},
        {"ENGLAND", "England", 53, -1},
        {"SCOTLAND", "Scotland", 57, -4},
        {"WALES", "Wales", 52, -4},
        // misses
        {"GERMNY", nullptr, 0, 0},
        {"ZONE41", nullptr, 0, 0},
        {"ZONE 41", nullptr, 0, 0},
        // not a locator, so a callsign of the prefix it starts with
        {"FN31P", "FN31P France", 46, 2},
        {"FN31PRA", "FN31PRA France", 46, 2},
        {"SS99", "SS99 Egypt", 26, 29},
        {"SS99.", nullptr, 0, 0},
        {"XYZZY", nullptr, 0, 0},
        {"W1 AW", nullptr, 0, 0},
        {"12345", nullptr, 0, 0},
        {"/DL", nullptr, 0, 0},
        {"", nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<Place> place = ResolveStar(c.typed);
        if (!c.name) {
            EXPECT_FALSE(place.has_value()) << '"' << c.typed << "\" gave " << (place ? place->name : "");
            continue;
        }
        ASSERT_TRUE(place.has_value()) << '"' << c.typed << '"';
        EXPECT_EQ(place->name, c.name) << '"' << c.typed << '"';
        EXPECT_NEAR(place->latitude, c.latitude, 1e-9) << '"' << c.typed << '"';
        EXPECT_NEAR(place->longitude, c.longitude, 1e-9) << '"' << c.typed << '"';
    }
}

// Every key the generator added finds its star: names as typed and aliases
// typed as they stand, prefix and callsign keys through their marks.
TEST_F(ResolveStarOnDataDisk, EveryAddedKeyFindsItsStar) {
    std::ifstream f(std::string(VESPRA_SOURCE_DIR) + "/tests/stars/added_star_keys.tsv");
    int rows = 0;
    for (std::string line; std::getline(f, line); ++rows) {
        std::istringstream fields(line);
        std::string key, name, lat, lon;
        std::getline(fields, key, '\t');
        std::getline(fields, name, '\t');
        std::getline(fields, lat, '\t');
        std::getline(fields, lon, '\t');
        const std::optional<Place> star = LookUpStar(key);
        ASSERT_TRUE(star.has_value()) << '"' << key << '"';
        EXPECT_EQ(star->name, name) << '"' << key << '"';
        EXPECT_EQ(star->latitude, std::stod(lat)) << '"' << key << '"';
        EXPECT_EQ(star->longitude, std::stod(lon)) << '"' << key << '"';
    }
    EXPECT_GT(rows, 10000);
}

TEST(ParseLocator, OnlyWholeLocatorsWithinTheirLetters) {
    for (const char* text : {"FN31", "fn31PR", "RR99XX99", "AA00AA00"}) EXPECT_TRUE(ParseLocator(text)) << text;
    for (const char* text : {"", "FN3", "FN31P", "FN31PRA", "FN31PR1", "SN31", "FS31", "FNA1", "FN31YA", "FN31AY",
                             "FN31PRA0", " FN31", "FN31 "})
        EXPECT_FALSE(ParseLocator(text)) << text;
}

}  // namespace
