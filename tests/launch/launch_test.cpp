// The launch: the set-up script's answers to the disk questions, the batch
// request taking every word after --batch, and the sizes --size takes.
#include "launch/launch.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vespra::launch {
namespace {

// The typed bytes of a queue, a pause as <wait N>.
std::string Typed(host::KeyQueue keys) {
    std::string out;
    while (!keys.empty()) {
        const host::ScriptItem item = keys.front();
        out += item.waitSeconds >= 0 ? "<wait " + std::to_string(item.waitSeconds) + ">" : item.bytes;
        keys.pop_front();
    }
    return out;
}

class SetUpScript : public testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("vespra-launch-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_ / "vespra");
        setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& text) { std::ofstream(dir_ / "vespra" / "setup.keys") << text; }
    std::filesystem::path dir_;
};

TEST_F(SetUpScript, TwoDiskAnswersAtTheStartAreTakenOffTheKeys) {
    struct Case {
        const char* script;
        const char* dataDisk;
        const char* colourDisk;
        const char* typed;  // what is left to type
    };
    const Case cases[] = {
        {"b<Enter>C<Enter>L3", "b", "C", "L3"},
        {"<Enter><Enter>L3", "", "", "L3"},
        {"i<Enter><Enter>", "i", "", ""},
        {"b<Enter>L3", "", "", "b\rL3"},                     // one answer only: every key is typed
        {"j<Enter>a<Enter>", "", "", "j\ra\r"},              // J is no drive
        {"<wait 1><Enter><Enter>", "", "", "<wait 1>\r\r"},  // a pause is no answer
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Write(c.script);
        host::KeyQueue keys;
        LiveStart live;
        std::string error;
        ASSERT_TRUE(PlayUserSetUp(keys, live, error)) << error;
        EXPECT_EQ(live.dataDisk, c.dataDisk);
        EXPECT_EQ(live.colourDisk, c.colourDisk);
        EXPECT_EQ(Typed(std::move(keys)), c.typed);
    }
}

TEST_F(SetUpScript, NoFileIsNoSetUpAndABadOneNamesItself) {
    host::KeyQueue keys;
    LiveStart live;
    std::string error;
    EXPECT_TRUE(PlayUserSetUp(keys, live, error));
    EXPECT_TRUE(keys.empty());
    Write("<Nokey>");
    EXPECT_FALSE(PlayUserSetUp(keys, live, error));
    EXPECT_NE(error.find("set-up script " + (dir_ / "vespra" / "setup.keys").string() + ": "), std::string::npos)
        << error;
}

TEST(CommandLine, EveryWordAfterBatchIsTheRequests) {
    std::vector<std::string> args{"vespra", "--drive", "B=/tmp", "--batch", "sun", "/H", "--keys", "x", "-h"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    Options o;
    ASSERT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), o), ParseResult::Go);
    EXPECT_TRUE(o.batch);
    EXPECT_EQ(o.batchWords, (std::vector<std::string>{"sun", "/H", "--keys", "x", "-h"}));
    EXPECT_TRUE(o.tail.empty());
    EXPECT_FALSE(o.haveKeys);
    ASSERT_EQ(o.drives.size(), 1u);
    EXPECT_EQ(o.drives[0].first, 'B');
}

TEST(CommandLine, SizeTakesWxHFrom320x200To7680x4320) {
    const struct {
        const char* text;
        bool good;
        int width, height;
    } cases[] = {
        {"1920x1080", true, 1920, 1080},
        {"320x200", true, 320, 200},
        {"7680x4320", true, 7680, 4320},
        {"0800x480", true, 800, 480},
        {"1080x1920", true, 1080, 1920},
        {"319x200", false, 0, 0},
        {"320x199", false, 0, 0},
        {"7681x4320", false, 0, 0},
        {"7680x4321", false, 0, 0},
        {"", false, 0, 0},
        {"1920", false, 0, 0},
        {"1920x", false, 0, 0},
        {"x1080", false, 0, 0},
        {"1920X1080", false, 0, 0},
        {"+1920x1080", false, 0, 0},
        {"1920x-1080", false, 0, 0},
        {" 1920x1080", false, 0, 0},
        {"1920x1080 ", false, 0, 0},
        {"1920x1080x1", false, 0, 0},
        {"1920*1080", false, 0, 0},
        {"4294969216x1080", false, 0, 0},
        {"1920.0x1080", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        int width = -1, height = -1;
        EXPECT_EQ(ParseSize(c.text, width, height), c.good);
        if (c.good) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
        std::vector<std::string> args{"vespra", std::string("--size=") + c.text, "--report-paints"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        Options o;
        ASSERT_EQ(ParseOptions(static_cast<int>(argv.size()), argv.data(), o),
                  c.good ? ParseResult::Go : ParseResult::Error);
        if (!c.good) continue;
        EXPECT_TRUE(o.haveSize);
        EXPECT_EQ(o.width, c.width);
        EXPECT_EQ(o.height, c.height);
        EXPECT_TRUE(o.reportPaints);
    }
}

}  // namespace
}  // namespace vespra::launch
