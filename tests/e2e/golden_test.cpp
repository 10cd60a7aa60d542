// Golden screens: what the program shows for a key script, as transcript and
// PNG, compared with tests/golden/: the transcript byte for byte, the screen
// pixel by pixel (the PNG's bytes depend on the zlib that wrote it).
// VESPRA_REGEN_GOLDEN=1 rewrites them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "platform/png.hpp"
#include "support/pixel_diff.hpp"
#include "support/run_program.hpp"

namespace {

struct GoldenCase {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> environment = {};
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

class Golden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(Golden, ScreenMatches) {
    const GoldenCase& c = GetParam();
    auto r = testing_support::RunProgram(c.args, c.name, c.environment);
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
    std::filesystem::path golden = std::filesystem::path(VESPRA_SOURCE_DIR) / "tests" / "golden";
    auto txt = golden / (std::string(c.name) + ".txt");
    auto png = golden / (std::string(c.name) + ".png");
    if (const char* regen = std::getenv("VESPRA_REGEN_GOLDEN"); regen && *regen == '1') {
        std::filesystem::create_directories(golden);
        testing_support::WriteFile(txt, std::vector<unsigned char>(r.transcript.begin(), r.transcript.end()));
        testing_support::WriteFile(png, std::vector<unsigned char>(r.screenshot.begin(), r.screenshot.end()));
        GTEST_SKIP() << "golden files rewritten";
    }
    ASSERT_TRUE(std::filesystem::exists(txt)) << txt << " missing; run with VESPRA_REGEN_GOLDEN=1";
    EXPECT_EQ(r.transcript, testing_support::ReadFile(txt)) << "transcript differs from " << txt;

    host::RgbImage shot, expected;
    std::string error;
    ASSERT_TRUE(host::DecodePng(r.screenshot, shot, error)) << "screenshot: " << error;
    ASSERT_TRUE(host::DecodePng(testing_support::ReadFile(png), expected, error)) << png << ": " << error;
    const std::string difference = testing_support::PixelDifference(shot, expected);
    if (!difference.empty()) {
        // Kept for a look: the run's own directory is gone by now.
        const std::string actual = "golden-actual-" + std::string(c.name) + ".png";
        testing_support::WriteFile(actual, std::vector<unsigned char>(r.screenshot.begin(), r.screenshot.end()));
        ADD_FAILURE() << "screenshot differs from " << png << ": " << difference << " (this run's screen is in "
                      << std::filesystem::absolute(actual).string() << ")";
    }
}

const std::string Start = testing_support::AtMainMenu();

// The reports, left on screen when the keys run out: sunrise and sunset in
// New York on 21 June with the clock on EST, the MUF from London to New York
// on 15 June at sunspot number 100, the great circle from New York to London.
const std::string SolveReport = Start + "OCZSES6<Enter>21<Enter>U40.7N<Enter>74W<Enter>";
const std::string MufReport = Start + "M6<Enter>15<Enter>100<Enter>U51.5N<Enter>0.1W<Enter>U40.7N<Enter>74W<Enter>";
const std::string GreatCircleReport = Start + "GU40N<Enter>74W<Enter>U51N<Enter>0<Enter>";

// The display with a loaded curve and the three marks: New York, London and
// Tokyo marked as unique locations, then the curve of 21 June loaded, drawn
// with the night shading, or as a line once nite INVERT is toggled off. And
// two slots marking one place (FN31PR), which share one mark.
const std::string ThreeMarks =
    "L1U40.7N<Enter>74W<Enter><Esc>L2U51.5N<Enter>0.1W<Enter><Esc>"
    "L3U35.7N<Enter>139.7E<Enter><Esc>";
const std::string CurveOfJune21 = "C6<Enter>21<Enter>";
const std::string CurveNightMarks = Start + ThreeMarks + CurveOfJune21;
const std::string CurveLineMarks = Start + "OWI" + ThreeMarks + CurveOfJune21;
const std::string MarksOnePlace = Start + "L1SFN31PR<Enter><Esc>L2U51.5N<Enter>0.1W<Enter><Esc>L3SFN31PR<Enter>";

// The live dashboard: W1AW's town as home, Tokyo and Sydney as the DX, on
// 21 December at 20:30 GMT; the user's own settings and set-up are kept out.
// With a size, the whole window: a small panel, a desk's 16:9 and a portrait.
const std::string Dashboard = "qL1U41.7N<Enter>72.7W<Enter>qL2U35.7N<Enter>139.7E<Enter>qL3U33.9S<Enter>151.2E<Enter>";
const std::vector<std::string> LiveAt{"--headless", "--live", "--date", "2026-12-21", "--clock", "20:30:00", "--keys"};
const std::vector<std::string> NoUserConfig{"XDG_CONFIG_HOME=/nonexistent/vespra-golden"};
std::vector<std::string> Args(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Golden,
    ::testing::Values(
        GoldenCase{"title_640", {"--headless", "--clock", "12:34:56", "--keys", "<Enter><Enter>"}},
        GoldenCase{"main_menu_640", {"--headless", "--clock", "12:34:56", "--keys", Start}},
        GoldenCase{"main_menu_320x4", {"--headless", "--clock", "12:34:56", "--keys", Start, "/C:2"}},
        GoldenCase{"world_options_toggled", {"--headless", "--clock", "12:34:56", "--keys", Start + "OWEOW"}},
        GoldenCase{"display_640", {"--headless", "--clock", "12:34:56", "--keys", Start + "D"}},
        GoldenCase{"display_320x4", {"--headless", "--clock", "12:34:56", "--keys", Start + "D", "/C:2"}},
        GoldenCase{"display_320x16_magnifier",
                   {"--headless", "--clock", "23:59:58", "--keys", Start + "d<Left><Left>8<wait 3>", "/E:1"}},
        GoldenCase{"display_mono", {"--headless", "--clock", "06:00:00", "--keys", Start + "D", "/H"}},
        GoldenCase{"confirm_quit", {"--headless", "--clock", "12:34:56", "--keys", Start + "Xy<Enter>"}},
        GoldenCase{"solve_640", {"--headless", "--clock", "12:34:56", "--keys", SolveReport}},
        GoldenCase{"solve_320", {"--headless", "--clock", "12:34:56", "--keys", SolveReport, "/E:1"}},
        GoldenCase{"muf_640", {"--headless", "--clock", "12:34:56", "--keys", MufReport}},
        GoldenCase{"muf_320", {"--headless", "--clock", "12:34:56", "--keys", MufReport, "/E:1"}},
        GoldenCase{"great_circle_640", {"--headless", "--clock", "12:34:56", "--keys", GreatCircleReport}},
        GoldenCase{"great_circle_320", {"--headless", "--clock", "12:34:56", "--keys", GreatCircleReport, "/E:1"}},
        GoldenCase{"curve_night_marks_640", {"--headless", "--clock", "12:34:56", "--keys", CurveNightMarks}},
        GoldenCase{"curve_night_marks_320", {"--headless", "--clock", "12:34:56", "--keys", CurveNightMarks, "/E:1"}},
        GoldenCase{"curve_line_marks_640", {"--headless", "--clock", "12:34:56", "--keys", CurveLineMarks}},
        GoldenCase{"curve_line_marks_320", {"--headless", "--clock", "12:34:56", "--keys", CurveLineMarks, "/E:1"}},
        GoldenCase{"marks_one_place_640", {"--headless", "--clock", "12:34:56", "--keys", MarksOnePlace}},
        GoldenCase{"dashboard_640", Args(LiveAt, {Dashboard}), NoUserConfig},
        GoldenCase{"dashboard_320", Args(LiveAt, {Dashboard, "/E:1"}), NoUserConfig},
        GoldenCase{"sky_800x480", Args(LiveAt, {Dashboard, "--size", "800x480"}), NoUserConfig},
        GoldenCase{"sky_1920x1080", Args(LiveAt, {Dashboard, "--size", "1920x1080"}), NoUserConfig},
        GoldenCase{"sky_1080x1920", Args(LiveAt, {Dashboard, "--size", "1080x1920"}), NoUserConfig}),
    [](const ::testing::TestParamInfo<GoldenCase>& p) { return std::string(p.param.name); });

}  // namespace
