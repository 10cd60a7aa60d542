#include <gtest/gtest.h>

#include <optional>

#include "disk/disk.hpp"
#include "platform/host_state.hpp"
#include "stars/star_fixture.hpp"

namespace {

using namespace vespra;
using namespace star_fixture;

class OpenStars : public StarFilesTest {
protected:
    void SetUp() override {
        StarFilesTest::SetUp();
        previousAnswer_ = DataDiskAnswer();
        SetDiskAnswers("i", ColourDiskAnswer());  // the letter as typed, lower case included
    }
    void TearDown() override {
        SetDiskAnswers(previousAnswer_, ColourDiskAnswer());
        StarFilesTest::TearDown();
    }
    std::string previousAnswer_;
};

TEST_F(OpenStars, MissingFileIsAFatalStartUpError) {
    const Bytes data = DataFileBytes({{"MALTA", 36, 14}});
    const Bytes index = IndexFileBytes(1, {Page{{{"9H", 1, 0}}}});
    struct Case {
        bool withData, withIndex;
        std::string message;
    };
    const Case cases[] = {
        {false, true, "no RUDEZOD.DAT file"},
        {true, false, "no RUDEZOD.NDX file"},
        {false, false, "no RUDEZOD.DAT file"},
    };
    auto& s = host::Transcript();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::filesystem::remove(dir_ / "RUDEZOD.DAT");
        std::filesystem::remove(dir_ / "RUDEZOD.NDX");
        if (c.withData) Write("RUDEZOD.DAT", data);
        if (c.withIndex) Write("RUDEZOD.NDX", index);
        s.transcriptWanted = true;
        s.transcript.clear();
        try {
            OpenStarFiles();
            ADD_FAILURE() << "opened";
        } catch (const host::ProgramEnd& end) {
            EXPECT_EQ(end.exitCode, 1);
            EXPECT_EQ(end.kind, host::EndKind::Fatal);
        }
        s.transcriptWanted = false;
        EXPECT_EQ(s.transcript, std::vector<std::string>{"T 10 10 DEATH! " + c.message});
    }
}

TEST_F(OpenStars, BothFilesOpenOnTheDataDisk) {
    Write("rudezod.dat", DataFileBytes({{"MALTA", 36, 14}}));  // names match in any case
    Write("RUDEZOD.NDX", IndexFileBytes(1, {Page{{{"9H", 1, 0}}}}));
    OpenStarFiles();
    EXPECT_EQ(StarData().name, "i:RUDEZOD.DAT");
    EXPECT_EQ(StarIndex().name, "i:RUDEZOD.NDX");
    const std::optional<Place> star = LookUpStar("9H");
    ASSERT_TRUE(star.has_value());
    EXPECT_EQ(star->name, "MALTA");
}

}  // namespace
