// The settings file seen from outside: a file the program cannot use ends
// the start with exit code 2 and the message naming the file, the line and
// the key, before any screen or transcript; so does a zone named in it when
// the tz database is missing or its file damaged.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/fixtures.hpp"
#include "support/run_program.hpp"

namespace {

using testing_support::RunProcess;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    testing_support::WriteFile(file, {text.begin(), text.end()});
}

TEST(SettingsFile, ABadFileEndsTheStartWithExitCode2AndSaysWhereBeforeAnythingRuns) {
    TempDir config("settings-config");
    const std::filesystem::path file = config / "vespra" / "settings";
    Write(file, "# mine\nunits = km\nlong path = maybe\n");
    const std::vector<std::string> environment{"XDG_CONFIG_HOME=" + config.string()};
    const std::string keys = testing_support::AtMainMenu("Xy<Enter>");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--headless", "--keys", keys}, file.string() + ":3: long path: \"maybe\" is neither on nor off"},
        {{"--headless", "--live", "--keys", keys}, file.string() + ":3: long path: \"maybe\" is neither on nor off"},
        {{"--headless", "--settings", (config / "none").string(), "--keys", keys},
         (config / "none").string() + ": No such file or directory"},
        {{"--headless", "--settings=" + config.string(), "--keys", keys}, config.string() + ": "},
    };
    for (const Case& c : cases) {
        const RunResult r = RunProgram(c.args, "settings", environment);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.err.rfind("vespra: " + c.message, 0), 0u) << r.err;
        EXPECT_EQ(r.transcript, "");  // nothing ran
        EXPECT_EQ(r.screenshot, "");
    }
    // A sound file named on the command line is read instead of the default one.
    Write(config / "good", "units = mi\nzone 1 = Australia/Adelaide\nclock zone = Etc/GMT+5\n");
    const RunResult good =
        RunProgram({"--headless", "--settings", (config / "good").string(), "--keys", keys}, "settings", environment);
    EXPECT_EQ(good.exitCode, 0) << good.err;
    EXPECT_NE(good.transcript.find("END quit"), std::string::npos);
}

// The tz database as the program finds it at /usr/share/zoneinfo is taken
// away, or swapped for an empty directory or a damaged zone file, in a mount
// namespace of this run alone. Skipped where no mount namespace can be made.
TEST(SettingsFile, AZoneNamedWhenTheTzDatabaseIsMissingOrDamagedIsRefusedSaying) {
    TempDir work("settings-tz");
    Write(work / "settings", "zone 2 = Europe/Berlin\n");
    const std::string vespra =
        std::string(VESPRA_BINARY) + " --headless --settings " + (work / "settings").string() + " --keys x";
    std::filesystem::create_directories(work / "empty");
    std::string berlin = testing_support::ReadFile("/usr/share/zoneinfo/Europe/Berlin");
    ASSERT_GT(berlin.size(), 44u) << "tzdata is not installed";
    berlin[32] = '\x7F';  // a count past any zone's
    Write(work / "Berlin", berlin);
    const RunResult probe = RunProcess({"/usr/bin/unshare", "-m", "true"}, work);
    if (probe.exitCode != 0) GTEST_SKIP() << "no mount namespace here: " << probe.err;
    struct Case {
        std::string mount;
        std::string message;
    };
    const Case cases[] = {
        {"mount -t tmpfs none /usr/share",
         ":1: zone 2: no time zone database in /usr/share/zoneinfo (is tzdata installed?)"},
        {"mount --bind " + (work / "empty").string() + " /usr/share/zoneinfo",
         ":1: zone 2: the time zone database in /usr/share/zoneinfo holds no zone"},
        {"mount --bind " + (work / "Berlin").string() + " /usr/share/zoneinfo/Europe/Berlin",
         ":1: zone 2: the time zone file /usr/share/zoneinfo/Europe/Berlin is damaged: a count past any zone's"},
    };
    for (const Case& c : cases) {
        const RunResult r =
            RunProcess({"/usr/bin/unshare", "-m", "sh", "-c", "set -e; " + c.mount + "; exec " + vespra}, work);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_EQ(r.err, "vespra: " + (work / "settings").string() + c.message + "\n");
    }
}

}  // namespace
