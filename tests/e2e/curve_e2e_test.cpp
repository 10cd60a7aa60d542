// Loading and positioning the curve in the running program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixtures.hpp"
#include "support/run_program.hpp"

namespace {

using testing_support::HasLine;
using testing_support::RunProgram;

TEST(CurveE2e, LoadedUnderLinkageTheClockReadsNoonAndTurnsWithTheCurve) {
    const std::string keys = testing_support::AtMainMenu("OCLC4<Enter>20<Enter>xPT1<Enter>30<Enter>");
    auto r = RunProgram({"--headless", "--clock", "08:15:00", "--keys", keys}, "curve-linkage");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line : {"G 2 41 Day", "G 1 305 Nite", "G 502 35 APR 20", "G 502 3 12:00:00", "G 502 3 13:30:00",
                             "G 320 35 Position Menu", "END keys"})
        EXPECT_TRUE(HasLine(r.transcript, line)) << line;
}

// The curve files are read from the current directory of the current drive
// (A), not from the data disk.
TEST(CurveE2e, CurveFilesComeFromTheCurrentDrive) {
    testing_support::TempDir empty("curve-current-drive");
    const std::string data = std::string(VESPRA_SOURCE_DIR) + "/data";
    // The 15th's file serves 20 April, hence CURV0415.DXS below. Each Esc clears a message that
    // would otherwise swallow the next key.
    const std::string keys = "B<Enter>B<Enter>xC4<Enter>20<Enter><Esc>P<Esc>D";
    auto r = RunProgram({"--headless", "--drive", "A=" + empty.string(), "--drive", "B=" + data, "--keys", keys},
                        "curve-missing");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.transcript.find("CAN`T: find CURV0415.DXS"), std::string::npos);
    EXPECT_NE(r.transcript.find("CAN`T: no Loaded curve"), std::string::npos);
    EXPECT_FALSE(HasLine(r.transcript, "G 2 41 Day"));
    EXPECT_TRUE(HasLine(r.transcript, "END keys"));
}

}  // namespace
