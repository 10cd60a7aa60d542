// The report that ends a failed start-up.
#include <gtest/gtest.h>

#include "disk/disk.hpp"
#include "platform/host.hpp"
#include "platform/host_state.hpp"
#include "platform/kit.hpp"

namespace {

TEST(FatalPath, DeathMessageAtRowTenColumnTen) {
    kit::ResetForTest(0x0220);  // the 640 layout, graphics on
    auto& s = host::Transcript();
    s.transcriptWanted = true;
    s.transcript.clear();
    try {
        vespra::FatalStartupError("MW Error=0in1");
        ADD_FAILURE() << "returned";
    } catch (const host::ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 1);  // a failure, so scripts can tell
        EXPECT_EQ(end.kind, host::EndKind::Fatal);
    }
    s.transcriptWanted = false;
    ASSERT_FALSE(s.transcript.empty());
    EXPECT_EQ(s.transcript.back(), "T 10 10 DEATH! MW Error=0in1");
    EXPECT_FALSE(kit::GraphicsOn());
    EXPECT_FALSE(kit::Started());
}

}  // namespace
