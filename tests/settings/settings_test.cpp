// The settings file: what each key takes, the error that names the file,
// the line and the key for everything else, and where the file is looked
// for.
#include "settings/settings.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace vespra::settings {
namespace {

TEST(Settings, AnEmptyFileAndAFileOfCommentsGiveTheDefaults) {
    for (const char* text : {"", "\n\n", "# only a comment\n   # and another\r\n\t\n"}) {
        const SettingsAnswer a = ParseSettings(text, "s");
        ASSERT_TRUE(a.settings) << a.error;
        const Settings& s = *a.settings;
        EXPECT_EQ(s.home, "");
        EXPECT_FALSE(s.homePlace);
        EXPECT_TRUE(s.shortPath && s.longPath && s.zoneTimes && s.sunTimes && s.mufBands);
        EXPECT_FALSE(s.displayExtras);
        EXPECT_EQ(s.units, Units::Kilometres);
        for (const std::string& zone : s.markZones) EXPECT_EQ(zone, "auto");
        EXPECT_EQ(s.clockZone, "");
        EXPECT_FALSE(s.sunspotNumber);
        EXPECT_EQ(s.nightEdge, NightEdge::Civil);
        EXPECT_TRUE(s.twilightBands && s.moon && s.wholeWindow);
    }
}

TEST(Settings, EveryKeyTakesItsValuesInAnyCaseWithBlanksAsOne) {
    const SettingsAnswer a = ParseSettings(
        "# the shack\n"
        "HOME = fn31pr\n"
        "  Short   Path=off\n"
        "long path = OFF\n"
        "zone times = off\r\n"
        "sun times\t=\toff\n"
        "muf bands = off\n"
        "units = MI\n"
        "zone 1 = America/New_York\n"
        "zone 2 = AUTO\n"
        "zone 3 = Pacific/Chatham\n"
        "clock zone = Asia/Kathmandu\n"
        "solar = 150F\n"
        "twilight  BANDS = Off\n"
        "moon = off\n"
        "whole window = off\n"
        "display extras = on",  // no line break at the end
        "s");
    ASSERT_TRUE(a.settings) << a.error;
    const Settings& s = *a.settings;
    EXPECT_EQ(s.home, "fn31pr");
    ASSERT_TRUE(s.homePlace);
    EXPECT_NEAR(s.homePlace->latitude, 41.729, 0.01);
    EXPECT_NEAR(s.homePlace->longitude, -72.708, 0.01);
    EXPECT_FALSE(s.shortPath || s.longPath || s.zoneTimes || s.sunTimes || s.mufBands);
    EXPECT_FALSE(s.twilightBands || s.moon || s.wholeWindow);
    EXPECT_TRUE(s.displayExtras);
    EXPECT_EQ(s.units, Units::Miles);
    EXPECT_EQ(s.markZones[1], "America/New_York");
    EXPECT_EQ(s.markZones[2], "auto");
    EXPECT_EQ(s.markZones[3], "Pacific/Chatham");
    EXPECT_EQ(s.clockZone, "Asia/Kathmandu");
    ASSERT_TRUE(s.sunspotNumber);
    EXPECT_NEAR(*s.sunspotNumber, 104.5, 1.0);  // the flux 150 as the MUF dialog converts it
}

TEST(Settings, TheNightEdgeIsTheHorizonOrATwilightsEnd) {
    const std::pair<const char*, NightEdge> edges[] = {{"horizon", NightEdge::Horizon},
                                                       {"Civil", NightEdge::Civil},
                                                       {"NAUTICAL", NightEdge::Nautical},
                                                       {"astronomical", NightEdge::Astronomical}};
    for (const auto& [value, edge] : edges) {
        const SettingsAnswer a = ParseSettings(std::string("night edge = ") + value, "s");
        ASSERT_TRUE(a.settings) << value << ": " << a.error;
        EXPECT_EQ(a.settings->nightEdge, edge) << value;
    }
}

TEST(Settings, HomeIsALocatorAPairOfDegreesOrAStarKeptAsText) {
    struct Home {
        const char* value;
        std::optional<double> latitude, longitude;  // nothing: no place yet
    };
    const Home homes[] = {
        {"JO01", 51.5, 1.0},
        {"40.7N 74W", 40.7, -74},
        {"40.7, -74", 40.7, -74},
        {"-33.87 151.2", -33.87, 151.2},
        {"W1AW/6", std::nullopt, std::nullopt},
        {"DOMINICAN REPUBLIC", std::nullopt, std::nullopt},
        {"JAPAN", std::nullopt, std::nullopt},
        {"4U1ITU", std::nullopt, std::nullopt},  // callsigns that begin with a digit
        {"9A1A", std::nullopt, std::nullopt},
        {"3DA0 X", std::nullopt, std::nullopt},
    };
    for (const Home& h : homes) {
        const SettingsAnswer a = ParseSettings(std::string("home = ") + h.value, "s");
        ASSERT_TRUE(a.settings) << h.value << ": " << a.error;
        EXPECT_EQ(a.settings->home, h.value);
        EXPECT_EQ(a.settings->homePlace.has_value(), h.latitude.has_value()) << h.value;
        if (h.latitude && a.settings->homePlace) {
            EXPECT_NEAR(a.settings->homePlace->latitude, *h.latitude, 1e-9) << h.value;
            EXPECT_NEAR(a.settings->homePlace->longitude, *h.longitude, 1e-9) << h.value;
        }
    }
}

TEST(Settings, EachBadLineIsRefusedNamingTheFileTheLineAndTheKey) {
    struct Bad {
        const char* text;
        const char* error;
    };
    const Bad bads[] = {
        {"units = km\ncolour = red\n",
         "my/settings:2: colour: unknown key (the keys: home, short path, long path, "
         "zone times, sun times, muf bands, units, zone 1, zone 2, zone 3, clock zone, "
         "solar, display extras, night edge, twilight bands, moon, whole window)"},
        {"# no value\nunits km\n", "my/settings:2: \"units km\": no \"=\" (a line is key = value)"},
        {" = km\n", "my/settings:1: no key before \"=\""},
        {"units = km\n\nUnits = mi\n", "my/settings:3: units: given twice (first on line 1)"},
        {"units = furlongs", "my/settings:1: units: \"furlongs\" is neither km nor mi"},
        {"long path = yes", "my/settings:1: long path: \"yes\" is neither on nor off"},
        {"display extras =", "my/settings:1: display extras: \"\" is neither on nor off"},
        {"zone 2 = Europe/Berln",
         "my/settings:1: zone 2: unknown time zone Europe/Berln (a zone such as "
         "Europe/London, or auto)"},
        {"zone 4 = auto",
         "my/settings:1: zone 4: unknown key (the keys: home, short path, long path, zone times, "
         "sun times, muf bands, units, zone 1, zone 2, zone 3, clock zone, solar, display extras, "
         "night edge, twilight bands, moon, whole window)"},
        {"clock zone = auto",
         "my/settings:1: clock zone: unknown time zone auto (a zone such as Europe/London, or "
         "none)"},
        {"solar = 300",
         "my/settings:1: solar: \"300\" is no sunspot number (0 to 250, 0N to 250N) or solar flux "
         "(66F to 245F)"},
        {"night edge = dusk",
         "my/settings:1: night edge: \"dusk\" is none of horizon, civil, nautical and astronomical"},
        {"night edge = -6", "my/settings:1: night edge: \"-6\" is none of horizon, civil, nautical and astronomical"},
        {"night edge =", "my/settings:1: night edge: \"\" is none of horizon, civil, nautical and astronomical"},
        {"twilight bands = 1", "my/settings:1: twilight bands: \"1\" is neither on nor off"},
        {"moon = full", "my/settings:1: moon: \"full\" is neither on nor off"},
        {"whole window = yes", "my/settings:1: whole window: \"yes\" is neither on nor off"},
        {"moon = on\nMOON = off", "my/settings:2: moon: given twice (first on line 1)"},
        {"home =", "my/settings:1: home: no home given"},
        {"home = 95N 74W",
         "my/settings:1: home: \"95N 74W\" is no latitude and longitude (such as 40.7N 74W, or "
         "40.7 -74)"},
        {"home = 40.7 -74.0.1",
         "my/settings:1: home: \"40.7 -74.0.1\" is no latitude and longitude (such as 40.7N "
         "74W, or 40.7 -74)"},
        {"home = W1AW\x1b[2J",
         "my/settings:1: home: \"W1AW\\x1B[2J\" is no place: at most 80 characters, none of "
         "them a control character"},
        {"un\x01its = km",
         "my/settings:1: un\\x01its: unknown key (the keys: home, short path, long path, zone "
         "times, sun times, muf bands, units, zone 1, zone 2, zone 3, clock zone, solar, display "
         "extras, night edge, twilight bands, moon, whole window)"},
    };
    for (const Bad& b : bads) {
        const SettingsAnswer a = ParseSettings(b.text, "my/settings");
        EXPECT_FALSE(a.settings) << b.text;
        EXPECT_EQ(a.error, b.error);
    }
    EXPECT_FALSE(ParseSettings("home = " + std::string(81, 'A'), "s").settings);
    EXPECT_TRUE(ParseSettings("home = " + std::string(80, 'A'), "s").settings);
}

class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("vespra-settings-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_ / "config" / "vespra");
        for (const char* name : {"XDG_CONFIG_HOME", "HOME"})
            if (const char* v = std::getenv(name)) saved_.emplace_back(name, v);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("HOME");
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(SettingsFile, TheDefaultPathFollowsXdgConfigHomeElseHome) {
    struct Case {
        const char* xdg;   // nullptr: unset
        const char* home;  // nullptr: unset
        const char* path;
    };
    const Case cases[] = {
        {"/x/config", "/home/u", "/x/config/vespra/settings"},
        {nullptr, "/home/u", "/home/u/.config/vespra/settings"},
        {"", "/home/u", "/home/u/.config/vespra/settings"},
        {"relative/config", "/home/u", "/home/u/.config/vespra/settings"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        c.xdg ? setenv("XDG_CONFIG_HOME", c.xdg, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(SettingsPath(), c.path) << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST_F(SettingsFile, AMissingDefaultFileIsTheDefaultsAndEveryOtherUnreadableFileAnError) {
    const std::string file = (dir_ / "config" / "vespra" / "settings").string();
    EXPECT_TRUE(ReadSettings(file, false).settings);
    EXPECT_TRUE(ReadSettings("", false).settings);  // no home directory known
    const SettingsAnswer named = ReadSettings(file, true);
    EXPECT_FALSE(named.settings);
    EXPECT_EQ(named.error, file + ": No such file or directory");

    const std::string folder = (dir_ / "config").string();
    for (const bool isNamed : {false, true}) {
        const SettingsAnswer a = ReadSettings(folder, isNamed);
        EXPECT_FALSE(a.settings);
        EXPECT_EQ(a.error.rfind(folder + ": ", 0), 0u) << a.error;
    }
    if (geteuid() != 0) {  // root reads any file
        std::ofstream(file) << "units = mi\n";
        std::filesystem::permissions(file, std::filesystem::perms::none);
        EXPECT_EQ(ReadSettings(file, false).error, file + ": Permission denied");
    } else {
        std::ofstream(file) << "units = mi\n";
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    std::ofstream(file) << "units = mi\nunits = km\n";
    EXPECT_EQ(ReadSettings(file, false).error, file + ":2: units: given twice (first on line 1)");
}

}  // namespace
}  // namespace vespra::settings
