// Each shared record is written by its owner alone: readers see it const,
// and the writable name in namespace owners appears only in the owner's
// folder (and where the records are defined). tests/check_globals.sh adds
// that no library hands out a writable object at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(Owners, OnlyTheOwnerNamesTheWritableRecord) {
    const std::map<std::string, std::string> owner{
        {"GlobeRotation", "display"},      {"ClockState", "clock"},
        {"LastShiftTime", "clock"},        {"CurveState", "sun"},
        {"LocationSlots", "locations"},    {"ZoomCentre", "display"},
        {"LatitudeTable", "display"},      {"ShowEquator", "display"},
        {"EquatorText", "display"},        {"NightInvert", "display"},
        {"InvertText", "display"},         {"MarkWithX", "display"},
        {"MarkWithCrosshairs", "display"},
    };
    const fs::path src = fs::path(VESPRA_SOURCE_DIR) / "src";
    std::vector<std::string> strays;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), src);
        const std::string folder = relative.begin()->string();
        if (folder == "world") continue;  // where the records are defined
        ++files;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::size_t at = s.find("owners::"); at != std::string::npos; at = s.find("owners::", at + 1)) {
            std::size_t end = at + 8;
            while (end < s.size() && (std::isalnum(static_cast<unsigned char>(s[end])) || s[end] == '_')) ++end;
            const std::string name = s.substr(at + 8, end - at - 8);
            const auto it = owner.find(name);
            if (it == owner.end() || it->second != folder) strays.push_back(relative.string() + ": owners::" + name);
        }
        // The platform hands a const image to SDL; nothing of ours casts a record writable.
        if (folder != "platform" && s.find("const_cast") != std::string::npos)
            strays.push_back(relative.string() + ": const_cast");
    }
    EXPECT_GT(files, 50);  // the sources were found
    EXPECT_EQ(strays, std::vector<std::string>{});
}

// Outside namespace owners, a global a header hands out is const: a
// reference that a reader could write through would bypass the owner.
TEST(Owners, HeadersHandOutOnlyConstGlobals) {
    const fs::path src = fs::path(VESPRA_SOURCE_DIR) / "src";
    std::vector<std::string> writable;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".hpp") continue;
        const fs::path relative = fs::relative(entry.path(), src);
        if (relative.begin()->string() == "platform") continue;  // the kit's own state
        std::ifstream in(entry.path());
        bool inOwners = false;
        int lineNumber = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNumber;
            if (line.rfind("namespace owners {", 0) == 0) inOwners = true;
            if (line.rfind("}  // namespace owners", 0) == 0) inOwners = false;
            const bool constant = line.rfind("extern const ", 0) == 0 || line.find("const&") != std::string::npos;
            if (!inOwners && line.rfind("extern ", 0) == 0 && !constant)
                writable.push_back(relative.string() + ":" + std::to_string(lineNumber) + ": " + line);
        }
    }
    EXPECT_EQ(writable, std::vector<std::string>{});
}

// The globe's rotation is read through ShownColumn alone (world/map_cells),
// so every column the map shows turns the same way; besides it only the
// record's declaration and ROTATE the World, its owner, name it.
TEST(Owners, OnlyTheShownColumnReadsTheGlobeRotation) {
    const std::vector<std::string> allowed{"world/records.hpp", "world/records.cpp", "world/map_cells.hpp",
                                           "world/map_cells.cpp", "display/world_options.cpp"};
    const fs::path src = fs::path(VESPRA_SOURCE_DIR) / "src";
    std::vector<std::string> readers;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        if (text.str().find("GlobeRotation") == std::string::npos) continue;
        if (std::find(allowed.begin(), allowed.end(), relative) == allowed.end()) readers.push_back(relative);
    }
    EXPECT_EQ(readers, std::vector<std::string>{});
}

}  // namespace
