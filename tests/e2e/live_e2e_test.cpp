// The live start (--live): straight into the display of today, the user's
// set-up played first, the date following midnight GMT. What the live start
// shows is held to what the Main Menu's own commands show for the same
// moment: the same curve file, offset and AUTOSHIFT give the same screen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/png.hpp"
#include "support/fixtures.hpp"
#include "support/pixel_diff.hpp"
#include "support/run_program.hpp"

namespace {

using testing_support::HasLine;
using testing_support::Lines;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

// A configuration directory holding the set-up script (none when empty).
struct Config {
    TempDir dir{"live-config"};
    explicit Config(const std::string& setUp = "") {
        if (setUp.empty()) return;
        std::filesystem::create_directories(dir / "vespra");
        testing_support::WriteFile(dir / "vespra" / "setup.keys", {setUp.begin(), setUp.end()});
    }
    std::vector<std::string> Environment() const { return {"XDG_CONFIG_HOME=" + dir.string()}; }
};

RunResult RunLive(const Config& config, const std::string& date, const std::string& clock, const std::string& keys,
                  std::vector<std::string> more = {}) {
    std::vector<std::string> args{"--headless", "--live", "--date", date, "--clock", clock, "--keys", keys};
    args.insert(args.end(), more.begin(), more.end());
    return RunProgram(args, "live", config.Environment());
}

// The same moment by hand: load the curve of the date, PLACE it at the GMT
// time, switch AUTOSHIFT on and go to the display.
RunResult RunByHand(const std::string& clock, const std::string& month, const std::string& day,
                    const std::string& hours, const std::string& minutes, const std::string& before = "") {
    const std::string keys = testing_support::AtMainMenu() + before + "C" + month + "<Enter>" + day + "<Enter><Esc>PP" +
                             hours + "<Enter>" + minutes + "<Enter><Esc>OCAD";
    return RunProgram({"--headless", "--clock", clock, "--keys", keys}, "by-hand");
}

// The live screen is the screen the commands give, its dashboard's rows
// below it aside (no path is drawn without a home and a DX).
void ExpectSameScreen(const RunResult& live, const RunResult& byHand) {
    host::RgbImage got, want;
    std::string error;
    ASSERT_TRUE(host::DecodePng(live.screenshot, got, error)) << error;
    ASSERT_TRUE(host::DecodePng(byHand.screenshot, want, error)) << error;
    ASSERT_GT(got.height, want.height) << "the dashboard's rows below the screen";
    got.rgb.resize(static_cast<std::size_t>(got.width) * static_cast<std::size_t>(want.height) * 3);
    got.height = want.height;
    EXPECT_EQ(testing_support::PixelDifference(got, want), "");
}

TEST(Live, StartsOnTodaysCurveAtTheGmtTimeWithAutoshiftOn) {
    const Config none;
    auto r = RunLive(none, "2026-03-10", "18:30:00", "");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // No question, no title screen, no Main Menu: the display at once.
    EXPECT_EQ(r.out.find("On what Disk"), std::string::npos);
    EXPECT_FALSE(HasLine(r.transcript, "G 320 17 THE SUPER VESPRA 1.0pc"));
    EXPECT_FALSE(HasLine(r.transcript, "G 320 35 Main Menu"));
    for (const char* line : {"G 502 3 18:30:00", "G 502 19 A", "G 632 19 GMT", "G 502 35 MAR 10", "END keys"})
        EXPECT_TRUE(HasLine(r.transcript, line)) << line;
    ExpectSameScreen(r, RunByHand("18:30:00", "3", "10", "18", "30"));
}

// Any key brings up the Main Menu; a curve the user loads there for another
// date stays across midnight.
TEST(Live, AnyKeyBringsUpTheMainMenuAndACurveLoadedThereStays) {
    const Config none;
    auto r = RunLive(none, "2026-03-10", "23:50:00", "qC6<Enter>21<Enter><wait 0><wait 840>");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(HasLine(r.transcript, "G 320 35 Main Menu"));
    EXPECT_TRUE(HasLine(r.transcript, "G 320 45 LOAD CURVE-ENTER DATE"));
    EXPECT_TRUE(HasLine(r.transcript, "G 502 3 00:04:00"));
    EXPECT_TRUE(HasLine(r.transcript, "G 502 35 JUN 21"));
    EXPECT_FALSE(HasLine(r.transcript, "G 502 35 MAR 11"));
}

// Across midnight GMT the date moves on; the curve file changes only where
// the new date lies in another file's half month (the 1st serves the 24th of
// the month before to the 7th, the 15th the 8th to the 23rd), and the curve
// is placed at the time again.
TEST(Live, TheDateFollowsMidnightAndTheCurveItsHalfMonth) {
    struct Case {
        const char* date;
        const char* before;  // the date label before midnight and after
        const char* after;
        const char* month;  // the date after midnight, loaded by hand
        const char* day;
    };
    const Case cases[] = {
        {"2026-01-07", "JAN 07", "JAN 08", "1", "8"},    // CURV0101 to CURV0115
        {"2026-01-05", "JAN 05", "JAN 06", "1", "6"},    // CURV0101 stays
        {"2026-12-23", "DEC 23", "DEC 24", "12", "24"},  // CURV1215 to CURV0101
        {"2028-02-29", "FEB 28", "MAR 01", "3", "1"},    // a leap day reads as 28 February
    };
    const Config none;
    for (const Case& c : cases) {
        // <wait 0> lets the display draw at 23:50 first; 14 minutes later it is
        // 00:04, which AUTOSHIFT's one step since would have shown as 23:57.
        SCOPED_TRACE(c.date);
        auto r = RunLive(none, c.date, "23:50:00", "<wait 0><wait 840>");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto lines = Lines(r.transcript);
        const auto at = [&](const std::string& line) {
            for (std::size_t i = 0; i < lines.size(); ++i)
                if (lines[i] == line) return static_cast<long>(i);
            return -1L;
        };
        EXPECT_LT(at(std::string("G 502 35 ") + c.before), at("G 502 3 00:04:00"));
        EXPECT_GT(at(std::string("G 502 35 ") + c.after), at("G 502 3 00:04:00"));
        ExpectSameScreen(r, RunByHand("00:04:00", c.month, c.day, "0", "4"));
    }
}

// The set-up script's keys are typed at the Main Menu before the live
// display: here a mark in slot 3 and the EST zone. Its first keys, when they
// answer the two disk questions, answer them.
TEST(Live, TheSetUpScriptMarksTheUsersLocations) {
    const std::string setUp = "L3Sjapan<Enter>qOCZSE";
    const Config config(setUp);
    auto r = RunLive(config, "2026-03-10", "18:30:00", "");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line : {"G 494 279 L3", "G 494 297  Japan", "G 502 3 13:30:00", "G 632 19 EST", "G 502 19 A"})
        EXPECT_TRUE(HasLine(r.transcript, line)) << line;
    ExpectSameScreen(r, RunByHand("18:30:00", "3", "10", "13", "30", setUp));

    // A set-up that begins with the answers: the data disk is B, the curve
    // files still come from the current drive A, where there are none.
    TempDir empty("live-empty-a");
    const std::string data = std::string(VESPRA_SOURCE_DIR) + "/data";
    const Config answers("b<Enter>B<Enter>" + setUp);
    auto b = RunLive(answers, "2026-03-10", "18:30:00", "", {"--drive", "A=" + empty.string(), "--drive", "B=" + data});
    ASSERT_EQ(b.exitCode, 0) << b.err << b.out;
    EXPECT_EQ(b.out.find("On what Disk"), std::string::npos);
    EXPECT_TRUE(HasLine(b.transcript, "G 494 297  Japan"));
    EXPECT_NE(b.transcript.find("CAN`T: find CURV0315.DXS"), std::string::npos);
}

// The dashboard below the screen: each mark's line, and each DX's beam,
// distance and MUF from home, in the transcript for a headless run to read;
// the strip is drawn again when the minute turns.
TEST(Live, TheDashboardShowsEachMarkBelowTheScreen) {
    const Config config("L1U41.7N<Enter>72.7W<Enter>qL2U35.7N<Enter>139.7E<Enter>q");
    auto r = RunLive(config, "2026-12-21", "20:30:00", "<wait 60>");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto count = [&](const std::string& text) {
        std::size_t n = 0;
        for (const std::string& line : Lines(r.transcript))
            if (line.find(text) != std::string::npos) ++n;
        return n;
    };
    // Below the 350 rows of the screen: the strip's first line at y 353.
    EXPECT_TRUE(HasLine(r.transcript, "G 1 353 L1")) << r.transcript;
    EXPECT_GE(count("beam 334/154 10790 km"), 2u);
    EXPECT_GE(count("MUF: the model's monthly estimate for sunspot number 100"), 2u);
    // Home's local time at 20:30 GMT, and again a minute later.
    EXPECT_GE(count(" 15:30 "), 1u);
    EXPECT_GE(count(" 15:31 "), 1u);
    EXPECT_LT(r.transcript.find(" 15:30 "), r.transcript.find(" 15:31 "));
    host::RgbImage shot;
    std::string error;
    ASSERT_TRUE(host::DecodePng(r.screenshot, shot, error)) << error;
    EXPECT_EQ(shot.height, 350 + 92);
}

// The settings choose the dashboard: home by callsign, miles, a mark's zone
// and the clock's zone, named with their daylight saving.
TEST(Live, TheSettingsChooseHomeUnitsAndZones) {
    const Config config("L2U35.7N<Enter>139.7E<Enter>q");
    const std::string settings =
        "home = w1aw\nunits = mi\nzone 2 = Asia/Kathmandu\nclock zone = Australia/Sydney\nlong path = off\n";
    testing_support::WriteFile(config.dir / "vespra" / "settings", {settings.begin(), settings.end()});
    auto r = RunLive(config, "2026-12-21", "20:30:00", "");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line :
         {"G 17 353  W1AW USA             15:30 EST -05:00          rise 07:10 set 16:14",
          "G 17 367  UNIQUE               02:15 +0545 +05:45        rise 03:32 set 13:16",
          "G 1 381    beam 335/155 6699 mi       MUF 9.8 MHz: 80 40 m", "G 632 19 AEDT", "G 502 3 07:30:00"})
        EXPECT_TRUE(HasLine(r.transcript, line)) << line << "\n" << r.transcript;
}

TEST(Live, ASetUpScriptThatCannotBeReadOrIsNoRegularFileStopsBeforeStartUp) {
    const struct {
        const char* what;
        std::string script;  // empty: a pipe with no writer, which is refused, never waited on
        std::string message;
    } cases[] = {
        {"a key name that is none", "<Bogus>", "unknown key name <bogus>"},
        {"a control byte in a key name", "<\x1B[2J>", "unknown key name <\\x1B[2j>"},
        {"a pipe", "", "it is a pipe, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Config config(c.script);
        const auto path = config.dir / "vespra" / "setup.keys";
        if (c.script.empty()) {
            std::filesystem::create_directories(config.dir / "vespra");
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }
        auto r = RunLive(config, "2026-03-10", "18:30:00", "");
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find("set-up script " + path.string() + ": " + c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << "a control byte reached the terminal";
        EXPECT_TRUE(r.transcript.empty());
    }
}

}  // namespace
