// How a run ends when it is ended from outside or its output cannot be
// written: a signal, a broken standard output pipe, a full disk behind
// standard output. The transcript is finished with whole lines and the exit
// code says what happened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/fixtures.hpp"
#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::Lines;
using testing_support::ReadFile;
using testing_support::TempDir;

// How the program ended: `exited` is false when a signal killed it.
struct Ending {
    bool exited = false;
    int code = -1;  // the exit code, or the number of the signal that killed it
};

Ending Reap(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) return {true, WEXITSTATUS(status)};
    return {false, WIFSIGNALED(status) ? WTERMSIG(status) : -1};
}

// The program started with its standard input a pipe that stays open (so a
// question asked there waits), standard output `out` (a path; opened for
// writing) or the descriptor `outFd`, and standard error in dir/err.
class Started {
public:
    Started(const fs::path& dir, std::vector<std::string> args, const std::vector<std::string>& environment,
            const std::string& out, int outFd = -1)
        : dir_(dir) {
        int in[2];
        if (pipe(in) != 0) return;
        std::vector<std::string> argv{VESPRA_BINARY, "--transcript", (dir / "transcript.txt").string()};
        argv.insert(argv.end(), args.begin(), args.end());
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            close(in[0]);
            close(in[1]);
            int o = outFd >= 0 ? outFd : open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int e = open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(o, 1);
            dup2(e, 2);
            signal(SIGPIPE, SIG_DFL);  // as from a shell, whatever the test runner set
            for (const auto& entry : environment) putenv(const_cast<char*>(entry.c_str()));
            alarm(120);  // a hung run ends instead of holding the suite
            std::vector<char*> cargv;
            for (auto& a : argv) cargv.push_back(a.data());
            cargv.push_back(nullptr);
            execv(cargv[0], cargv.data());
            _exit(127);
        }
        close(in[0]);
        stdinWrite_ = in[1];
    }
    ~Started() {
        if (pid_ > 0 && !reaped_) {
            kill(pid_, SIGKILL);
            Reap(pid_);
        }
        if (stdinWrite_ >= 0) close(stdinWrite_);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    bool Running() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    void Signal(int signal) const { kill(pid_, signal); }
    Ending End() {
        reaped_ = true;
        return Reap(pid_);
    }
    std::string Transcript() const { return ReadFile(dir_ / "transcript.txt"); }
    std::string Err() const { return ReadFile(dir_ / "err"); }

private:
    fs::path dir_;
    pid_t pid_ = -1;
    int stdinWrite_ = -1;
    bool reaped_ = false;
};

bool WaitUntil(const std::function<bool()>& condition, double seconds = 30) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

const std::vector<std::string> NoDisplay{"SDL_VIDEODRIVER=vespra-none", "DISPLAY="};

struct EndingSignal {
    int number;
    const char* name;
};
const EndingSignal EndingSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};

TEST(RunEnd, ASignalWhileAQuestionWaitsOnStandardInputFinishesTheTranscript) {
    for (const auto& sig : EndingSignals) {
        SCOPED_TRACE(sig.name);
        TempDir dir("signal-question");
        const std::string out = (dir / "out").string();
        Started run(dir, {}, NoDisplay, out);
        ASSERT_TRUE(run.Running());
        ASSERT_TRUE(WaitUntil([&] { return ReadFile(out).find("Data Files? (A):") != std::string::npos; }));
        run.Signal(sig.number);
        const Ending end = run.End();
        ASSERT_TRUE(end.exited) << "killed by signal " << end.code;
        EXPECT_EQ(end.code, 128 + sig.number);
        const auto lines = Lines(run.Transcript());
        ASSERT_EQ(lines.size(), 2u) << run.Transcript();
        EXPECT_EQ(lines[0], "T 5 1 On what Disk are the VESPRA Data Files? (A):");
        EXPECT_EQ(lines[1], std::string("END signal ") + sig.name);
    }
}

TEST(RunEnd, ASignalInTheMiddleOfABusyHeadlessRunLeavesOnlyWholeLines) {
    TempDir keys("signal-busy-keys");
    // In and out of the display, over and over: several seconds of drawing.
    std::string script = testing_support::AtMainMenu();
    for (int i = 0; i < 200000; ++i) script += "D<Esc>";
    testing_support::WriteFile(keys / "busy.keys", std::vector<unsigned char>(script.begin(), script.end()));
    // Every line such a run writes, from a short run of the same keys.
    const auto reference = testing_support::RunProgram(
        {"--headless", "--clock", "12:00:00", "--keys", testing_support::AtMainMenu("D<Esc>D<Esc>")}, "busy-ref");
    auto known = Lines(reference.transcript);
    ASSERT_EQ(known.back(), "END keys");
    known.pop_back();
    const std::set<std::string> whole(known.begin(), known.end());

    for (const auto& sig : EndingSignals) {
        SCOPED_TRACE(sig.name);
        TempDir dir("signal-busy");
        Started run(dir, {"--headless", "--clock", "12:00:00", "--keys-file", (keys / "busy.keys").string()}, {},
                    "/dev/null");
        ASSERT_TRUE(run.Running());
        // Well past the first 4 KiB the file is written in.
        ASSERT_TRUE(WaitUntil([&] { return run.Transcript().size() > 100000; }));
        run.Signal(sig.number);
        const Ending end = run.End();
        ASSERT_TRUE(end.exited) << "killed by signal " << end.code;
        EXPECT_EQ(end.code, 128 + sig.number);
        const std::string text = run.Transcript();
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        auto lines = Lines(text);
        EXPECT_EQ(lines.back(), std::string("END signal ") + sig.name);
        lines.pop_back();
        for (const auto& line : lines) ASSERT_TRUE(whole.count(line)) << "not a whole line: " << line;
    }
}

// Whether the process answers SIGTERM with a handler of its own yet
// (/proc/PID/status, SigCgt: a mask in hexadecimal, bit n-1 for signal n).
bool CatchesSigterm(pid_t pid) {
    for (const auto& line : Lines(ReadFile("/proc/" + std::to_string(pid) + "/status")))
        if (line.rfind("SigCgt:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}

TEST(RunEnd, ASignalWhileTheLargestKeyScriptsAreReadAndParsedFinishesTheTranscript) {
    TempDir keys("signal-parse-keys");
    // A set-up script and a key script of the largest size: reading and
    // parsing them is the first thing the program does after taking over
    // the signals, and it takes a while.
    const std::string head = testing_support::AtMainMenu();
    std::string script = head + std::string((16u << 20) - head.size(), 'a');
    fs::create_directories(keys / "vespra");
    testing_support::WriteFile(keys / "vespra" / "setup.keys", {script.begin(), script.end()});
    testing_support::WriteFile(keys / "largest.keys", {script.begin(), script.end()});
    std::string().swap(script);
    TempDir dir("signal-parse");
    Started run(dir, {"--headless", "--live", "--keys-file", (keys / "largest.keys").string()},
                {"XDG_CONFIG_HOME=" + keys.string()}, "/dev/null");
    ASSERT_TRUE(run.Running());
    ASSERT_TRUE(WaitUntil([&] { return CatchesSigterm(run.Pid()); }));
    run.Signal(SIGTERM);
    const Ending end = run.End();
    ASSERT_TRUE(end.exited) << "killed by signal " << end.code;
    EXPECT_EQ(end.code, 128 + SIGTERM);
    const std::string text = run.Transcript();
    ASSERT_FALSE(text.empty()) << run.Err();
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(Lines(text).back(), "END signal SIGTERM");
}

// A file that may grow to `limit` bytes only (RLIMIT_FSIZE, with SIGXFSZ
// ignored, so a write past it fails with EFBIG as on a full disk).
TEST(RunEnd, ATranscriptThatFillsTheDiskKeepsOnlyWholeLines) {
    std::string keys = testing_support::AtMainMenu();
    for (int i = 0; i < 2000; ++i) keys += "D<Esc>";
    const auto reference = testing_support::RunProgram(
        {"--headless", "--clock", "12:00:00", "--keys", testing_support::AtMainMenu("D<Esc>D<Esc>")}, "full-ref");
    auto known = Lines(reference.transcript);
    const std::set<std::string> whole(known.begin(), known.end());
    for (const rlim_t limit : {rlim_t{1000}, rlim_t{70001}, rlim_t{200003}}) {
        SCOPED_TRACE(limit);
        TempDir dir("full-disk");
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open("/dev/null", O_WRONLY), err = open((dir / "err").c_str(), O_WRONLY | O_CREAT, 0644);
            dup2(out, 1);
            dup2(err, 2);
            signal(SIGXFSZ, SIG_IGN);
            const rlimit size{limit, limit};
            setrlimit(RLIMIT_FSIZE, &size);
            alarm(120);
            execl(VESPRA_BINARY, VESPRA_BINARY, "--headless", "--clock", "12:00:00", "--transcript",
                  (dir / "transcript.txt").c_str(), "--keys", keys.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        const Ending end = Reap(pid);
        ASSERT_TRUE(end.exited) << "killed by signal " << end.code;
        EXPECT_EQ(end.code, 101);
        EXPECT_NE(ReadFile(dir / "err").find("could not write the transcript"), std::string::npos);
        const std::string text = ReadFile(dir / "transcript.txt");
        EXPECT_GT(text.size(), limit / 2) << "as much as fits is kept";
        EXPECT_LE(text.size(), limit);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n') << "a torn last line";
        for (const auto& line : Lines(text)) ASSERT_TRUE(whole.count(line)) << "not a whole line: " << line;
    }
}

TEST(RunEnd, StandardOutputThatCannotBeWrittenFailsTheRunAtItsEnd) {
    const std::vector<std::string> quit{"--headless", "--keys", testing_support::AtMainMenu("Z")};
    {
        SCOPED_TRACE("a pipe nobody reads");
        TempDir dir("broken-pipe");
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        close(fds[0]);  // the reader is gone before the first write
        Started run(dir, quit, {}, "", fds[1]);
        close(fds[1]);
        const Ending end = run.End();
        ASSERT_TRUE(end.exited) << "killed by signal " << end.code;
        EXPECT_EQ(end.code, 101);
        EXPECT_NE(run.Err().find("could not write to standard output"), std::string::npos) << run.Err();
        EXPECT_EQ(Lines(run.Transcript()).back(), "END quit") << "the run went on to its own end";
    }
    for (const auto& args : {quit, std::vector<std::string>{"--help"}}) {
        SCOPED_TRACE("a full disk: " + args.back());
        TempDir dir("stdout-full");
        Started run(dir, args, {}, "/dev/full");
        const Ending end = run.End();
        ASSERT_TRUE(end.exited) << "killed by signal " << end.code;
        EXPECT_EQ(end.code, 101);
        EXPECT_NE(run.Err().find("could not write to standard output: No space left"), std::string::npos) << run.Err();
    }
}

}  // namespace
