// The star prompt beyond the keys, end to end: a callsign typed with its "/"
// and a locator mark their slots under the names they resolve to; a misspelt
// name and a text shaped like a locator that is none are refused.
#include <gtest/gtest.h>

#include <string>

#include "support/run_program.hpp"

namespace {

using testing_support::HasLine;

TEST(TypedStar, CallsignAndLocatorMarkTheirSlotsAMisspeltNameIsRefused) {
    const auto r = testing_support::RunProgram(
        {"--headless", "--clock", "12:00:00", "--keys",
         testing_support::AtMainMenu(
             "L1Sdl/w1aw<Enter>xL2Sfn31pr<Enter>xL3Sgermny<Enter><Esc>jj00zz<Enter><Esc>GERMANY<Enter>x")},
        "typed-star");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(HasLine(r.transcript, "G 494 161  DL/W1AW Germany")) << r.transcript;
    EXPECT_TRUE(HasLine(r.transcript, "G 494 229  FN31PR")) << r.transcript;
    EXPECT_TRUE(HasLine(r.transcript, "G 2 346 CAN`T: unknown STAR !")) << r.transcript;
    EXPECT_TRUE(HasLine(r.transcript, "G 2 346 CAN`T: LOCATOR subsquare beyond X")) << r.transcript;
    EXPECT_TRUE(HasLine(r.transcript, "G 494 297  Fed. Rep. of Germany")) << r.transcript;
}

}  // namespace
