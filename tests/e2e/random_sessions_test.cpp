// Random sessions: many key scripts drawn at random from the keys the menus,
// fields and the display react to, run through the real program. Whatever is
// typed, the program ends by itself or when the keys run out, writes no NaN
// or infinity, and (under the sanitizers) never reads or writes out of bounds.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "support/run_program.hpp"

namespace {

using testing_support::Lines;

// Keys with their weights: menu hot keys, digits and signs for fields, the
// control keys, the magnifier keys and a pause now and then.
struct Key {
    const char* text;
    int weight;
};

constexpr std::array<Key, 38> Keys{{
    {"D", 4},    {"C", 4},          {"P", 4},     {"L", 4},    {"S", 4},     {"M", 4},      {"G", 4},
    {"O", 6},    {"W", 4},          {"R", 3},     {"E", 3},    {"I", 3},     {"U", 4},      {"B", 2},
    {"T", 3},    {"A", 2},          {"X", 3},     {"Y", 1},    {"N", 3},     {"Z", 1},      {"0", 3},
    {"1", 6},    {"2", 5},          {"3", 5},     {"5", 3},    {"9", 3},     {"-", 2},      {".", 2},
    {" ", 2},    {"<Enter>", 14},   {"<Esc>", 8}, {"<F9>", 3}, {"<F10>", 1}, {"<Bksp>", 2}, {"<Left>", 2},
    {"<Up>", 2}, {"<wait 421>", 1}, {"F", 1},
}};

std::string RandomScript(unsigned seed, int length) {
    std::vector<int> weights;
    for (const Key& k : Keys) weights.push_back(k.weight);
    std::mt19937 gen(seed);
    std::discrete_distribution<int> pick(weights.begin(), weights.end());
    std::string script = testing_support::AtMainMenu();
    for (int i = 0; i < length; ++i) script += Keys[static_cast<std::size_t>(pick(gen))].text;
    return script;
}

TEST(RandomSessions, EveryScriptEndsCleanly) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const std::string script = RandomScript(seed, 600);
        const std::string tail = seed % 4 == 0 ? "/E:1" : seed % 4 == 1 ? "/C:2" : seed % 4 == 2 ? "/H" : "";
        std::vector<std::string> args{"--headless", "--clock", "23:50:00", "--keys", script};
        if (!tail.empty()) args.push_back(tail);
        auto r = testing_support::RunProgram(args, "random");
        SCOPED_TRACE("seed " + std::to_string(seed) + " " + tail + ": " + script);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto lines = Lines(r.transcript);
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines.back() == "END quit" || lines.back() == "END keys") << lines.back();
        for (const auto& line : lines)
            EXPECT_TRUE(line.find("NAN") == std::string::npos && line.find("INF") == std::string::npos) << line;
    }
}

}  // namespace
