// The launch: the set-up script's answers to the disk questions, and the
// batch request taking every word after --batch.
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

}  // namespace
}  // namespace vespra::launch
