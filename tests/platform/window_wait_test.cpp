// How the keyboard waits in a window, seen through a stand-in backend that
// logs what it is asked to do: the frame is shown before every wait, the
// first look after a key does not wait at all, and a later look sleeps until
// the next half second counted from the start (when the clock's second can
// change) instead of polling.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/bios.hpp"
#include "platform/host_state.hpp"

namespace {

struct Call {
    std::string what;  // "present" or "pump"
    int timeoutMs = 0;
    double at = 0;  // monotonic seconds when it was called
};

class LoggingBackend final : public host::Backend {
public:
    bool Open(std::string&) override { return true; }
    void Present() override { calls.push_back({"present", 0, host::MonotonicSeconds()}); }
    void Pump(int timeoutMs) override {
        calls.push_back({"pump", timeoutMs, host::MonotonicSeconds()});
        // A key arrives during the first wait that would sleep.
        if (timeoutMs > 0 && !keyGiven) {
            keyGiven = true;
            host::Keyboard().waiting.push_back('k');
        }
    }
    void Close() override {}

    std::vector<Call> calls;
    bool keyGiven = false;
};

class WindowKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        bios::ClearKeyboard();
        auto& s = host::Window();
        saved_ = {s.headless, s.windowOpen, s.backend, host::Clock().realStart};
        s.headless = false;
        s.windowOpen = true;
        s.backend = &backend_;
        host::Clock().realStart = host::MonotonicSeconds() - 0.1;  // the next half second is 0.4 s away
    }
    void TearDown() override {
        auto& s = host::Window();
        s.headless = saved_.headless;
        s.windowOpen = saved_.windowOpen;
        s.backend = saved_.backend;
        host::Clock().realStart = saved_.realStart;
        bios::ClearKeyboard();
    }

    LoggingBackend backend_;

private:
    struct {
        bool headless, windowOpen;
        host::Backend* backend;
        double realStart;
    } saved_{};
};

TEST_F(WindowKeyboard, TheFirstLookAfterAKeyReturnsAtOnceALaterOneSleepsToTheNextHalfSecond) {
    bios::TypeAhead("a");
    ASSERT_EQ(bios::ReadKey(), 'a');

    // The first look shows the frame and takes only the events already there.
    EXPECT_FALSE(bios::KeyPressed());
    ASSERT_EQ(backend_.calls.size(), 2u);
    EXPECT_EQ(backend_.calls[0].what, "present");
    EXPECT_EQ(backend_.calls[1].what, "pump");
    EXPECT_EQ(backend_.calls[1].timeoutMs, 0);

    // The next one shows the frame, then sleeps until the half second, where
    // the key arrives in this test.
    backend_.calls.clear();
    EXPECT_TRUE(bios::KeyPressed());
    ASSERT_EQ(backend_.calls.size(), 3u);
    EXPECT_EQ(backend_.calls[0].what, "present");
    const Call& wait = backend_.calls[1];
    EXPECT_EQ(wait.what, "pump");
    EXPECT_GT(wait.timeoutMs, 0);
    EXPECT_LE(wait.timeoutMs, 500);
    // It ends on a half second counted from the start (rounded up to a millisecond).
    const double halves = (wait.at - host::Clock().realStart + wait.timeoutMs / 1000.0) * 2;
    EXPECT_LT(halves - std::floor(halves), 0.01) << "a wait of " << wait.timeoutMs << " ms";
    EXPECT_EQ(backend_.calls[2].what, "present") << "the frame is shown again once the key is there";
}

}  // namespace

// The X protocol's error codes for the cases below.
constexpr int BadWindow = 3, BadMatch = 8, BadAccess = 10;

TEST(XErrors, OnlyBadWindowAboutAWindowNotTheProgramsOwnLetsTheRunGoOn) {
    constexpr unsigned long Own = 0x1400002, Other = 0x1400007;
    const struct {
        const char* what;
        int error;
        unsigned long window, own;
        bool ends;
    } cases[] = {
        {"an event sent to a window gone, the program's window open", BadWindow, Other, Own, false},
        {"its own window, once it is closed", BadWindow, Own, 0, false},
        {"its own window while open", BadWindow, Own, Own, true},
        {"another error about another window", BadMatch, Other, Own, true},
        {"another error with no window open", BadAccess, Other, 0, true},
    };
    for (const auto& c : cases) EXPECT_EQ(host::XErrorEndsRun(c.error, c.window, c.own), c.ends) << c.what;
}
