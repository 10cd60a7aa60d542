// What a star prompt finds beyond the typed keys, on the star files of the
// data disk: locators, callsigns, names as typed, aliases, and misses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>

#include "bundled_star_files.hpp"
#include "disk/disk.hpp"
#include "platform/dos.hpp"
#include "stars/stars.hpp"

namespace {

using namespace vespra;

using ResolveStarOnDataDisk = star_fixture::BundledStarFiles;

struct Case {
    const char* typed;
    const char* name;  // nullptr: refused
    double latitude, longitude;
    const char* message = nullptr;  // the refusal's message line, when refused
};

TEST_F(ResolveStarOnDataDisk, TypedTextsAndWhatTheyFind) {
    constexpr double Square6 = 41 + 17.5 / 24, Square6Lon = -74 + 15.5 * 2 / 24;
    const Case cases[] = {
        // keys as before, each keeping its stored star
        {"ITALY", "Italy", 43, 13},
        {"ZONE 14", "CQ ZONE 14", 51, 10},
        {"W5", "United States", 38, -92},
        {"W", "United States", 38, -92},
        {"USA", "United States", 38, -92},
        // locators: the centre of the square, in any case, up to five pairs
        {"FN31", "FN31", 41.5, -73},
        {"FN31PR", "FN31PR", Square6, Square6Lon},
        {"fn31pr", "FN31PR", Square6, Square6Lon},
        {"JO31ab12", "JO31AB12", 51 + 1.0 / 24 + 2.5 / 240, 6 + 3.0 / 240},
        {"FN31PR12AB", "FN31PR12AB", 41 + 17.0 / 24 + 2.0 / 240 + 1.5 / 5760, -74 + 15.0 / 12 + 1.0 / 120 + 0.5 / 2880},
        {"AA00", "AA00", -89.5, -179},
        {"RR99XX99XX", "RR99XX99XX", 90 - 0.5 / 5760, 180 - 1.0 / 5760},
        // shaped like a locator but none: refused, never read as a callsign
        {"JJ00ZZ", nullptr, 0, 0, "CAN`T: LOCATOR subsquare beyond X"},
        {"FN31PR12AZ", nullptr, 0, 0, "CAN`T: LOCATOR subsquare beyond X"},
        {"AS99", nullptr, 0, 0, "CAN`T: LOCATOR field beyond R"},
        {"SS99", nullptr, 0, 0, "CAN`T: LOCATOR field beyond R"},
        {"IO91W", nullptr, 0, 0, "CAN`T: LOCATOR ends in half a pair"},
        {"FN31P", nullptr, 0, 0, "CAN`T: LOCATOR ends in half a pair"},
        {"FN31PR12AB12", nullptr, 0, 0, "CAN`T: LOCATOR longer than 10"},
        // a listed callsign of a locator's spelling is that callsign
        {"RP70AB", "RP70AB As. Russia", 56, 84},
        {"EG80NT", "EG80NT Spain", 40, -3},
        {"GB19CG", "GB19CG Guernsey", 49, -3},
        // long exact callsigns at their own entity, named by the callsign
        // alone when the entity's name does not fit beside it
        {"TX60CNES", "TX60CNES", -22, 166},
        {"8J60JARE", "8J60JARE", -90, 0},
        {"4U150ITU", "4U150ITU ITU HQ", 46, 6},
        // a callsign listed by two entities goes to the DXCC one
        {"GB0BL", "GB0BL Scotland", 57, -4},
        {"4U1A", "4U1A Austria", 47, 13},
        // callsigns: exact callsign or longest prefix, at the call area
        {"W1AW", "W1AW USA", 42.36, -71.06},
        {"K6XYZ", "K6XYZ USA", 34.05, -118.24},
        {"DL1ABC", "DL1ABC Germany", 51, 10},
        {"JA1XYZ", "JA1XYZ Japan", 35.69, 139.69},
        {"JA8ABC", "JA8ABC Japan", 43.07, 141.35},
        {"VK6ABC", "VK6ABC Australia", -31.95, 115.86},
        {"VE3ABC", "VE3ABC Canada", 43.70, -79.42},
        {"VO1AA", "VO1AA Canada", 47.56, -52.71},
        {"UA3ABC", "UA3ABC Eu. Russia", 55.75, 37.62},
        {"UA0ABC", "UA0ABC As. Russia", 56.02, 92.87},
        {"PY2AA", "PY2AA Brazil", -23.55, -46.64},
        {"KH6ABC", "KH6ABC Hawaii", 21, -157},
        {"VK9NS", "VK9NS", -29, 168},  // "VK9NS Norfolk Island" would not fit
        {"4U1UN", "4U1UN UN HQ", 41, -74},
        {"g3abc", "G3ABC England", 53, -1},
        {"3D20CR", "3D20CR", -22, 175},
        {"FN31PRA", "FN31PRA France", 46, 2},
        // "/": exact calls first, then the part that names the place
        {"W1AW/KH6", "W1AW/KH6 Hawaii", 21, -157},
        {"KH6/W1AW", "KH6/W1AW Hawaii", 21, -157},
        {"DL/W1AW", "DL/W1AW Germany", 51, 10},
        {"VP2E/W1AW", "VP2E/W1AW", 18, -63},
        {"AE4X/KP4", "AE4X/KP4", 18, -67},
        {"W1AW/VE3", "W1AW/VE3 Canada", 43.70, -79.42},
        {"W1AW/6", "W1AW/6 USA", 34.05, -118.24},
        {"UA3DFM/9", "UA3DFM/9", 56, 84},  // listed: the entity's star
        {"UA3ABC/9", "UA3ABC/9", 55.04, 82.93},
        {"W1AW/P", "W1AW/P USA", 42.36, -71.06},
        {"W1AW/QRP", "W1AW/QRP USA", 42.36, -71.06},
        {"GB0BL/P", "GB0BL/P Scotland", 57, -4},
        {"MM/W5ZE/P", "MM/W5ZE/P", 57, -4},
        // parts that name no place: the call itself decides
        {"ES2ADF/C", "ES2ADF/C Estonia", 59, 25},
        {"LS8Y/Z", "LS8Y/Z Argentina", -33, -62},
        {"G0GDA/70", "G0GDA/70 England", 53, -1},
        {"DL1ABC/", "DL1ABC/ Germany", 51, 10},
        {"W1AW/MM", nullptr, 0, 0, "CAN`T: /MM has no place"},
        {"W1AW//P", nullptr, 0, 0, "CAN`T: CALLSIGN with an empty part"},
        {"/W1AW", nullptr, 0, 0, "CAN`T: CALLSIGN with an empty part"},
        {"DL/W1AW/F/P", nullptr, 0, 0, "CAN`T: CALLSIGN of too many parts"},
        // full names, typed in full, before another entity's 8-character cut
        {"DOMINICAN REPUBLIC", "Dominican Republic", 19, -71},
        {"DOMINICA", "Dominica", 15, -61},
        {"EUROPEAN RUSSIA", "European Russia", 54, 41},
        {"REPUBLIC OF KOREA", "Republic of Korea", 36, 128},
        {"WESTERN SAHARA", "Western Sahara", 25, -14},
        {"TRISTAN DA CUNHA  GOUGH ISLANDS", "Tristan da Cunha & Gough", -37, -12},
        // names as the entry field gives them, and aliases
        {"CEUTA  MELILLA", "Ceuta & Melilla", 36, -5},
        {"TURKS  CAICOS ISLANDS", "Turks & Caicos Islands", 22, -72},
        {"GERMANY", "Fed. Rep. of Germany", 51, 10},
        {"RUSSIA", "European Russia", 54, 41},
        {"SOUTH KOREA", "Republic of Korea", 36, 128},
        {"ST HELENA", "St. Helena", -16, -6},
        {"MADEIRA", "Madeira Islands", 33, -17},
        {"REUNION", "Reunion Island", -21, 55},
        {"CZECH", "Czech Republic", 50, 16},
        {"SLOVAKIA", "Slovak Republic", 49, 20},
        {"BOSNIA", "Bosnia-Herzegovina", 44, 18},
        {"MACEDONIA", "North Macedonia", 42, 22},
        {"ENGLAND", "England", 53, -1},
        {"SCOTLAND", "Scotland", 57, -4},
        // misses
        {"GERMNY", nullptr, 0, 0, "CAN`T: unknown STAR !"},
        {"ZONE41", nullptr, 0, 0, "CAN`T: unknown STAR !"},
        {"ZONE 41", nullptr, 0, 0, "CAN`T: unknown STAR !"},
        {"SS99.", nullptr, 0, 0, "CAN`T: unknown STAR !"},
        {"XYZZY", nullptr, 0, 0, "CAN`T: unknown STAR !"},
        {"W1 AW", nullptr, 0, 0, "CAN`T: unknown STAR !"},
        {"12345", nullptr, 0, 0, "CAN`T: unknown STAR !"},
        {"/DL", nullptr, 0, 0, "CAN`T: unknown STAR !"},
        {"=4U1UN", nullptr, 0, 0, "CAN`T: unknown STAR !"},
        {"", nullptr, 0, 0, "CAN`T: unknown STAR !"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const StarResolution found = ResolveStarText(c.typed);
        if (!c.name) {
            EXPECT_FALSE(found.place.has_value()) << "gave " << (found.place ? found.place->name : "");
            EXPECT_EQ(found.message, c.message);
            EXPECT_FALSE(found.reason.empty());
            continue;
        }
        ASSERT_TRUE(found.place.has_value()) << found.reason;
        EXPECT_EQ(found.place->name, c.name);
        // a callsign's or locator's name fits the panel
        if (std::string(c.name).starts_with(c.typed)) {
            EXPECT_LE(found.place->name.size(), PanelNameLength);
        }
        EXPECT_NEAR(found.place->latitude, c.latitude, 1e-9);
        EXPECT_NEAR(found.place->longitude, c.longitude, 1e-9);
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

// In the 320 layout's narrower panel a callsign keeps the entity's short name
// only when both fit its 8 characters, and a longer callsign or locator is
// shortened so that it fits and reads as no other call; a star's name is as
// stored.
TEST_F(ResolveStarOnDataDisk, NamesFitTheNarrowPanel) {
    const std::pair<const char*, const char*> cases[] = {
        {"W1ABC", "W1ABC"},
        {"W1AW", "W1AW USA"},
        {"W1AW/KH6", "W1AW/KH6"},
        // first the parts that say how the station works are dropped
        {"MM/W5ZE/P", "MM/W5ZE"},
        {"RU9SO/4/M", "RU9SO/4"},
        // then the place part leads and the rest is cut, marked by "."
        {"VP2E/W1AW", "VP2E/W1."},
        {"JA1XYZ/KH6", "KH6/JA1."},
        {"JA1XYZ/KH6/P", "KH6/JA1."},
        {"4U2STAYHOME", "4U2STAY."},
        {"SZ8XIO/P/JOTA", "SZ8XIO."},
        // a locator by the square of it that fits
        {"FN31PR12AB", "FN31PR12"},
        {"FN31PR12", "FN31PR12"},
        {"ITALY", "Italy"},
        {"DOMINICAN REPUBLIC", "Dominican Republic"},
    };
    for (const auto& [typed, name] : cases) {
        const StarResolution found = ResolveStarText(typed, NarrowPanelNameLength);
        ASSERT_TRUE(found.place) << typed;
        EXPECT_EQ(found.place->name, name);
    }
}

// Every exact callsign and every full name of the star table finds its own
// star (a callsign at its entity's star or one of its call areas, named by
// the callsign), unless it is a key of the index, which keeps its star
// (EF6 and WH7K are prefixes of other entities).
TEST_F(ResolveStarOnDataDisk, EveryListedCallsignAndFullNameFindsItsOwnStar) {
    std::ifstream f(std::string(VESPRA_SOURCE_DIR) + "/data/RUDEZOD.TAB");
    int calls = 0, names = 0, keys = 0;
    for (std::string line; std::getline(f, line);) {
        if (line.size() < 2 || (line[0] != 'C' && line[0] != 'N') || line[1] != '\t') continue;
        const std::size_t tab = line.find('\t', 2);
        const std::string text = line.substr(2, tab - 2);
        const int star = std::stoi(line.substr(tab + 1));
        SCOPED_TRACE(text);
        if (text.size() <= MaxKeyLength && FindStarRecord(text) != 0) {
            ++keys;
            continue;
        }
        const StarResolution found = ResolveStarText(text);
        ASSERT_TRUE(found.place.has_value()) << found.reason;
        const Place own = ReadStar(star);
        if (line[0] == 'N') {
            ++names;
            EXPECT_EQ(found.place->name, own.name);
        } else {
            ++calls;
            EXPECT_EQ(found.place->name.substr(0, std::min(text.size(), PanelNameLength)),
                      text.substr(0, PanelNameLength));
            // and the 320 layout's panel shows its name whole
            const StarResolution narrow = ResolveStarText(text, NarrowPanelNameLength);
            ASSERT_TRUE(narrow.place.has_value()) << text;
            EXPECT_LE(narrow.place->name.size(), NarrowPanelNameLength) << text;
        }
        if (found.place->latitude != own.latitude || found.place->longitude != own.longitude) {
            // only a call area moves it, and only for a callsign without "/"
            EXPECT_EQ(line[0], 'C');
            EXPECT_EQ(text.find('/'), std::string::npos);
            const std::string_view entity = own.name;
            EXPECT_TRUE(entity == "United States" || entity == "Canada" || entity == "Australia" || entity == "Japan" ||
                        entity == "European Russia" || entity == "Asiatic Russia" || entity == "Brazil")
                << entity;
        }
    }
    EXPECT_GT(calls, 18000);
    EXPECT_GT(names, 200);
    EXPECT_LT(keys, 400);
}

// A star table that is missing or damaged is not used at all: its fault
// names the file and the line, keys and locators are still found, and a
// callsign is refused with that reason.
TEST_F(ResolveStarOnDataDisk, ADamagedStarTableIsReportedNeverHalfUsed) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vespra-test-table-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string previous = dos::DriveDirectory(9);
    dos::MapDrive('I', dir.string());
    struct TableCase {
        const char* bytes;
        const char* fault;
    };
    const TableCase cases[] = {
        {"", "I:RUDEZOD.TAB is damaged: empty"},
        {"RUDEZOD.TAB 2\n", "line 1: not a star table"},
        {"RUDEZOD.TAB 1\nE\t1\tX", "line 2: no line end"},
        {"RUDEZOD.TAB 1\nE\t2\tX\n", "line 2: an entity line is damaged"},
        {"RUDEZOD.TAB 1\nE\t1\tX\nC\tW1AW\t2\n", "line 3: a callsign line is damaged"},
        {"RUDEZOD.TAB 1\nE\t1\tX\nC\tW1AW\t1\nC\tK1AB\t1\n", "line 4: out of order"},
        {"RUDEZOD.TAB 1\nE\t1\tX\nC\tw1aw\t1\n", "line 3: a callsign line is damaged"},
        {"RUDEZOD.TAB 1\nE\t1\tX\nA\t1\t*\t1\t9001\t0\n", "line 3: a call area line is damaged"},
        {"RUDEZOD.TAB 1\nE\t1\tX\nA\t1\t*\t1\t99999999999\t0\n", "line 3: a call area line is damaged"},
        {"RUDEZOD.TAB 1\nE\t1\tX\nA\t1\t*\t1\t0\t0\nC\tW1AW\t1\n", "line 4: out of order"},
        {"RUDEZOD.TAB 1\nE\t400\tX\n", "line 2: an entity line is damaged"},  // past the data file
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.fault);
        std::ofstream(dir / "RUDEZOD.TAB", std::ios::binary) << c.bytes;
        LoadStarTable("I:RUDEZOD.TAB");
        EXPECT_NE(StarTableFault().find(c.fault), std::string::npos) << StarTableFault();
        EXPECT_TRUE(ResolveStar("ITALY"));
        EXPECT_TRUE(ResolveStar("FN31"));
        const StarResolution call = ResolveStarText("W1AW");
        EXPECT_FALSE(call.place);
        EXPECT_EQ(call.message, "CAN`T: star table damaged");
        EXPECT_NE(call.reason.find(c.fault), std::string::npos);
    }
    std::filesystem::remove(dir / "RUDEZOD.TAB");
    LoadStarTable("I:RUDEZOD.TAB");
    EXPECT_EQ(StarTableFault(), "no I:RUDEZOD.TAB file");
    dos::MapDrive('I', previous);
    std::filesystem::remove_all(dir);
    LoadStarTable("A:RUDEZOD.TAB");
    EXPECT_EQ(StarTableFault(), "");
}

TEST(ParseLocator, OnlyWholeLocatorsWithinTheirLetters) {
    for (const char* text : {"FN31", "fn31PR", "RR99XX99", "AA00AA00", "FN31PR12ab", "AA00AA00XX"})
        EXPECT_TRUE(ParseLocator(text)) << text;
    for (const char* text : {"", "FN3", "FN31P", "FN31PRA", "FN31PR1", "SN31", "FS31", "FNA1", "FN31YA", "FN31AY",
                             "FN31PRA0", " FN31", "FN31 ", "FN31PR12A", "FN31PR12AY", "FN31PR12YA", "FN31PR12AB12"})
        EXPECT_FALSE(ParseLocator(text)) << text;
}

}  // namespace
