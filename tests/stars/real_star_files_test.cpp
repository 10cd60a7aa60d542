// The star files of the data disk against the key table made with them:
// every key finds its star, and near misses of every key find nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "bundled_star_files.hpp"
#include "disk/disk.hpp"
#include "stars/stars.hpp"

namespace {

using namespace vespra;

struct KeyRow {
    std::string key, name;
    double latitude = 0, longitude = 0;
};

// Each line holds key, name, latitude and longitude, separated by tabs. A table that cannot be
// opened gives no rows, which the count checks in both tests catch; a coordinate that is not a
// number makes std::stod throw.
std::vector<KeyRow> ReadKeyTable() {
    std::ifstream f(std::string(VESPRA_SOURCE_DIR) + "/tests/stars/star_keys.tsv");
    std::vector<KeyRow> rows;
    std::string line;
    while (std::getline(f, line)) {
        std::istringstream fields(line);
        KeyRow r;
        std::string lat, lon;
        std::getline(fields, r.key, '\t');
        std::getline(fields, r.name, '\t');
        std::getline(fields, lat, '\t');
        std::getline(fields, lon, '\t');
        r.latitude = std::stod(lat);
        r.longitude = std::stod(lon);
        rows.push_back(r);
    }
    return rows;
}

using RealStarFiles = star_fixture::BundledStarFiles;

bool Finds(const std::string& typed) { return LookUpStar(typed).has_value(); }

TEST_F(RealStarFiles, EveryKeyFindsItsStar) {
    const std::vector<KeyRow> rows = ReadKeyTable();
    ASSERT_GT(rows.size(), 1000u);
    for (const KeyRow& r : rows) {
        // A key of 8 characters is found by any longer text that begins with it.
        for (const std::string& typed : {r.key, r.key.size() == 8 ? r.key + "XYZ" : r.key}) {
            const std::optional<Place> star = LookUpStar(typed);
            ASSERT_TRUE(star.has_value()) << '"' << typed << '"';
            EXPECT_EQ(star->name, r.name) << '"' << typed << '"';
            EXPECT_EQ(star->latitude, r.latitude) << '"' << typed << '"';
            EXPECT_EQ(star->longitude, r.longitude) << '"' << typed << '"';
        }
    }
}

TEST_F(RealStarFiles, NearMissesAreNotFound) {
    const std::vector<KeyRow> rows = ReadKeyTable();
    std::set<std::string> keys;
    // The set must be complete before the next loop, as a near miss of one key may be a key from a
    // later row.
    for (const KeyRow& r : rows) keys.insert(r.key);
    int tried = 0;
    for (const KeyRow& r : rows) {
        std::string lower = r.key, prefix = r.key.substr(0, r.key.size() - 1), blank = r.key + " ";
        // The cast keeps bytes above 127 from reaching std::tolower as negative values, which is
        // undefined.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const std::string& miss : {lower, prefix, blank}) {
            // Leaves out texts that would rightly be found: a key without letters is unchanged in
            // lower case, and a blank after an 8-character key lies beyond the part compared.
            if (keys.count(miss.substr(0, 8)) || miss.empty() || (miss == blank && r.key.size() == 8)) continue;
            EXPECT_FALSE(Finds(miss)) << '"' << miss << "\" near \"" << r.key << '"';
            ++tried;
        }
    }
    // Fails the test if the table was empty or the skips left too little to try.
    EXPECT_GT(tried, 10000);
}

}  // namespace
