// The zone table: the committed table against GeoNames' capitals and places
// either side of a border, the sea, the file's layout through a small table
// made here, and each kind of damage refused with its fault.
#include "zones/zones.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "disk/disk.hpp"
#include "platform/dos.hpp"

namespace {

using vespra::LookUpZone;
using vespra::ReadZoneTable;
using vespra::ZoneTable;

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

const ZoneTable& BundledTable() {
    static const vespra::ZoneTableRead read =
        ReadZoneTable(ReadBytes(std::filesystem::path(VESPRA_SOURCE_DIR) / "data" / "ZONES.DAT"));
    EXPECT_EQ(read.fault, "");
    if (!read.table) std::abort();
    return *read.table;
}

std::string ZoneOf(double latitude, double longitude) {
    const auto answer = LookUpZone(BundledTable(), latitude, longitude);
    return answer ? answer->zone : "(none)";
}

TEST(BundledZoneTable, EveryCapitalOfThePlacesTableGetsItsZone) {
    std::ifstream places(std::filesystem::path(VESPRA_SOURCE_DIR) / "tests" / "zones" / "places.tsv");
    std::string line;
    int checked = 0;
    while (std::getline(places, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, latitude, longitude, zone;
        std::getline(fields, name, '\t');
        std::getline(fields, latitude, '\t');
        std::getline(fields, longitude, '\t');
        std::getline(fields, zone, '\t');
        const auto answer = LookUpZone(BundledTable(), std::stod(latitude), std::stod(longitude));
        ASSERT_TRUE(answer) << name;
        EXPECT_EQ(answer->zone, zone) << name;
        EXPECT_FALSE(answer->atSea) << name;
        ++checked;
    }
    EXPECT_GT(checked, 200) << "the places table is missing or cut short";
}

TEST(BundledZoneTable, PlacesEitherSideOfABorderGetTheirOwnZones) {
    struct Case {
        const char* place;
        double latitude, longitude;
        const char* zone;
    };
    const Case cases[] = {
        {"Terre Haute, Indiana", 39.4667, -87.4139, "America/Indiana/Indianapolis"},
        {"Paris, Illinois", 39.6114, -87.6961, "America/Chicago"},
        {"Gary, Indiana (on Chicago's time)", 41.5934, -87.3464, "America/Chicago"},
        {"Badajoz", 38.8794, -6.9706, "Europe/Madrid"},
        {"Elvas", 38.8810, -7.1628, "Europe/Lisbon"},
        {"Tui", 42.0476, -8.6446, "Europe/Madrid"},
        {"Valenca, across the Minho", 42.0282, -8.6426, "Europe/Lisbon"},
        {"Brisbane", -27.4679, 153.0281, "Australia/Brisbane"},
        {"Sydney", -33.8688, 151.2093, "Australia/Sydney"},
        {"Coolangatta, Queensland", -28.1681, 153.5364, "Australia/Brisbane"},
        {"Tweed Heads, New South Wales, 1 km south", -28.1763, 153.5417, "Australia/Sydney"},
        {"Broken Hill", -31.9539, 141.4539, "Australia/Broken_Hill"},
        {"Adelaide", -34.9285, 138.6007, "Australia/Adelaide"},
        {"Eucla", -31.677, 128.883, "Australia/Eucla"},
        {"Kolkata", 22.5726, 88.3639, "Asia/Kolkata"},
        {"Kathmandu", 27.7172, 85.3240, "Asia/Kathmandu"},
        {"Waitangi, Chatham Islands", -43.9535, -176.5597, "Pacific/Chatham"},
        {"Kinshasa", -4.32758, 15.31357, "Africa/Kinshasa"},
        {"Brazzaville, across the river", -4.26613, 15.28318, "Africa/Brazzaville"},
        {"Vatican City", 41.90268, 12.45414, "Europe/Vatican"},
    };
    for (const Case& c : cases) EXPECT_EQ(ZoneOf(c.latitude, c.longitude), c.zone) << c.place;
}

TEST(BundledZoneTable, AtSeaThePointGetsTheNauticalZoneOfItsLongitude) {
    struct Case {
        double latitude, longitude;
        const char* zone;
    };
    const Case cases[] = {
        {30, -40, "Etc/GMT+3"},   {0, -150, "Etc/GMT+10"},   {45, -5, "Etc/GMT"},
        {0, 179.9, "Etc/GMT-12"}, {0, -179.9, "Etc/GMT+12"}, {-40, 90, "Etc/GMT-6"},
        {30, 320, "Etc/GMT+3"},   {90, 100, "Etc/GMT-7"},    {0, 530, "Etc/GMT-11"},
    };
    for (const Case& c : cases) {
        const auto answer = LookUpZone(BundledTable(), c.latitude, c.longitude);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->zone, c.zone) << c.latitude << " " << c.longitude;
        EXPECT_TRUE(answer->atSea) << c.latitude << " " << c.longitude;
    }
    EXPECT_EQ(ZoneOf(51.5, -0.12), "Europe/London");
    EXPECT_FALSE(LookUpZone(BundledTable(), std::nan(""), 0));
    EXPECT_FALSE(LookUpZone(BundledTable(), 0, std::numeric_limits<double>::infinity()));
}

TEST(NauticalZone, FifteenDegreesAZoneCentredOnGreenwich) {
    struct Case {
        double longitude;
        const char* zone;
    };
    const Case cases[] = {{0, "Etc/GMT"},       {7.49, "Etc/GMT"},     {7.5, "Etc/GMT-1"},    {-7.5, "Etc/GMT"},
                          {-7.51, "Etc/GMT+1"}, {-75, "Etc/GMT+5"},    {172.5, "Etc/GMT-12"}, {180, "Etc/GMT-12"},
                          {-180, "Etc/GMT+12"}, {-172.6, "Etc/GMT+12"}};
    for (const Case& c : cases) EXPECT_EQ(vespra::NauticalZone(c.longitude), c.zone) << c.longitude;
}

// A table made here: its names, its cells (four children each), its
// pictures, and a checksum that fits unless told otherwise.
constexpr std::uint32_t Leaf = 0x80000000u, Picture = 0x40000000u;

void Put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFFu);
}

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes) {
        c ^= static_cast<unsigned char>(b);
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

std::string MakeTable(const std::vector<std::string>& names, const std::vector<std::uint32_t>& cells,
                      const std::string& pictures) {
    std::string block;
    for (const std::string& n : names) block += static_cast<char>(n.size()) + n;
    std::string body = block;
    for (const std::uint32_t c : cells) Put32(body, c);
    body += pictures;
    std::string file = "VSPZONE1";
    Put32(file, static_cast<std::uint32_t>(names.size()));
    Put32(file, static_cast<std::uint32_t>(cells.size() / 4));
    Put32(file, static_cast<std::uint32_t>(block.size()));
    Put32(file, static_cast<std::uint32_t>(pictures.size()));
    Put32(file, Crc32(body));
    return file + body;
}

// Two zones in a picture: zone 1 in its western half of squares, zone 2 in
// the eastern half, except the south-west square, which is 2.
std::string HalvesPicture() {
    std::string p = {2, 1, 0, 2, 0};
    for (int row = 0; row < 16; ++row) p += {row == 0 ? '\x01' : '\x00', '\xFF'};
    return p;
}

// The world: north-east zone 1; north-west a cell (1) of zone 2 but for its
// south-east quarter, which is the sea; south-west the sea; south-east the
// picture.
std::string SmallTable() {
    return MakeTable({"Test/One", "Test/Two"},
                     {Leaf | 1, 1, Leaf | 0, Picture | 0, Leaf | 2, Leaf | 2, Leaf | 2, Leaf | 0}, HalvesPicture());
}

TEST(ZoneTableLayout, EachKindOfChildAnswersForItsQuarter) {
    const auto read = ReadZoneTable(SmallTable());
    ASSERT_TRUE(read.table) << read.fault;
    struct Case {
        double latitude, longitude;
        const char* zone;
        bool atSea;
    };
    const Case cases[] = {
        {10, 10, "Test/One", false},
        {89.9999, 179.9999, "Test/One", false},
        {0, 0, "Test/One", false},
        {0, -100, "Test/Two", false},  // a middle line belongs to the north
        {60, -150, "Test/Two", false},
        {60, -30, "Test/Two", false},
        {30, -30, "Etc/GMT+2", true},
        {-30, -100, "Etc/GMT+7", true},
        // the picture covers 0 to 90 S and 0 to 180 E: 16 squares of 5.625
        // degrees a row from the south, of 11.25 a column from the west
        {-30, 10, "Test/One", false},
        {-30, 170, "Test/Two", false},
        {-89, 1, "Test/Two", false},
        {-80, 1, "Test/One", false},
        {-89, 12, "Test/One", false},
        {-95, 1, "Test/Two", false},
    };
    for (const Case& c : cases) {
        const auto answer = LookUpZone(*read.table, c.latitude, c.longitude);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->zone, c.zone) << c.latitude << " " << c.longitude;
        EXPECT_EQ(answer->atSea, c.atSea) << c.latitude << " " << c.longitude;
    }
}

TEST(ZoneTableLayout, ADamagedTableIsRefusedSayingWhy) {
    const std::string good = SmallTable();
    std::string flipped = good;
    flipped[40] ^= 0x10;
    std::string badPalette = HalvesPicture();
    badPalette[3] = 9;
    std::string fewZones = HalvesPicture();
    fewZones[0] = 1;
    std::string threeZones = {3, 1, 0, 2, 0, 0, 0};
    threeZones += std::string(64, '\xFF');  // index 3 in every square, with three zones
    std::vector<std::uint32_t> chain;       // each cell's north-east quarter the next cell, 33 deep
    for (std::uint32_t i = 1; i <= 33; ++i) chain.insert(chain.end(), {i, Leaf, Leaf, Leaf});
    chain.insert(chain.end(), {Leaf, Leaf, Leaf, Leaf});
    struct Case {
        const char* damage;
        std::string bytes;
        const char* fault;
    };
    const Case cases[] = {
        {"empty", "", "shorter than its header"},
        {"cut short", good.substr(0, good.size() - 1), "its length is not what its header says"},
        {"another file", "VSPZONE2" + good.substr(8), "not a zone table"},
        {"a flipped bit", flipped, "its checksum does not match"},
        {"no cells", MakeTable({"A/B"}, {}, ""), "no cells"},
        {"a bad name", MakeTable({"A B"}, {Leaf, Leaf, Leaf, Leaf}, ""), "a zone name is not a zone's name"},
        {"a leaf beyond the names", MakeTable({"A/B"}, {Leaf | 2, Leaf, Leaf, Leaf}, ""), "names a zone that is not"},
        {"a cell pointing at itself", MakeTable({"A/B"}, {0, Leaf, Leaf, Leaf}, ""), "not a later cell"},
        {"a cell beyond the cells", MakeTable({"A/B"}, {1, Leaf, Leaf, Leaf}, ""), "not a later cell"},
        {"cells deeper than a metre", MakeTable({"A/B"}, chain, ""), "deeper than any table's"},
        {"a child of no kind", MakeTable({"A/B"}, {0xC0000000u, Leaf, Leaf, Leaf}, ""), "of no kind"},
        {"a picture beyond its block", MakeTable({"A/B"}, {Picture | 0, Leaf, Leaf, Leaf}, ""), "beyond the pictures"},
        {"a picture cut short",
         MakeTable({"A/B", "C/D"}, {Picture | 0, Leaf, Leaf, Leaf}, HalvesPicture().substr(0, 30)),
         "runs past the pictures block"},
        {"a picture of one zone", MakeTable({"A/B", "C/D"}, {Picture | 0, Leaf, Leaf, Leaf}, fewZones),
         "fewer than two zones"},
        {"a picture naming no zone", MakeTable({"A/B", "C/D"}, {Picture | 0, Leaf, Leaf, Leaf}, badPalette),
         "a picture names a zone"},
        {"a square naming none of its picture's",
         MakeTable({"A/B", "C/D"}, {Picture | 0, Leaf, Leaf, Leaf}, threeZones), "square names no zone"},
    };
    for (const Case& c : cases) {
        const auto read = ReadZoneTable(c.bytes);
        EXPECT_FALSE(read.table) << c.damage;
        EXPECT_NE(read.fault.find(c.fault), std::string::npos) << c.damage << ": " << read.fault;
    }
}

// The data disk's table, read at the first look-up from a drive.
class DiskZoneTable : public ::testing::Test {
protected:
    void SetUp() override {
        previousDrive_ = dos::DriveDirectory(9);
        scratch_ = std::filesystem::temp_directory_path() / ("vespra-zones-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch_);
        dos::MapDrive('I', scratch_.string());
    }
    void TearDown() override {
        dos::MapDrive('I', previousDrive_);
        std::filesystem::remove_all(scratch_);
        vespra::LoadZoneTable("");
    }
    void Write(const std::string& bytes) { std::ofstream(scratch_ / "ZONES.DAT", std::ios::binary) << bytes; }
    std::string previousDrive_;
    std::filesystem::path scratch_;
};

TEST_F(DiskZoneTable, TheTableOfTheDriveAnswersOrItsFaultSaysWhyNot) {
    vespra::LoadZoneTable("I:ZONES.DAT");
    EXPECT_EQ(vespra::ZoneTableFault(), "no I:ZONES.DAT file");
    EXPECT_FALSE(vespra::ZoneAt(10, 10));

    Write(SmallTable().substr(0, 50));
    vespra::LoadZoneTable("I:ZONES.DAT");
    EXPECT_EQ(vespra::ZoneTableFault(), "I:ZONES.DAT is damaged: its length is not what its header says");
    EXPECT_FALSE(vespra::ZoneAt(10, 10));

    Write(SmallTable());
    vespra::LoadZoneTable("I:ZONES.DAT");
    const auto answer = vespra::ZoneAt(10, 10);
    ASSERT_TRUE(answer) << vespra::ZoneTableFault();
    EXPECT_EQ(answer->zone, "Test/One");
    EXPECT_EQ(vespra::ZoneTableFault(), "");
}

}  // namespace
