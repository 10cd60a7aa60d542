// vespra as a desktop program: started with no display at all, and in a
// window on a private X server (Xvfb), typed at with xdotool and looked at
// through xwd dumps of the window and the program's own PrtSc files. The
// window tests skip, saying why, when Xvfb or the X tools are not there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/png.hpp"
#include "support/fixtures.hpp"
#include "support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;
using Clock = std::chrono::steady_clock;

// --- processes -------------------------------------------------------------

struct Spawn {
    std::vector<std::string> argv;
    std::vector<std::string> set;    // NAME=VALUE
    std::vector<std::string> unset;  // NAME
    std::string stdinText;           // empty: /dev/null
    fs::path dir;                    // working directory and where stdout/stderr go
};

// Starts a process; its standard output and error go to files in how.dir.
pid_t Start(const Spawn& how, const std::string& tag) {
    fs::path in = how.dir / (tag + ".stdin");
    {
        std::ofstream f(in, std::ios::binary);
        f << how.stdinText;
    }
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        int i = open(in.c_str(), O_RDONLY);
        int o = open((how.dir / (tag + ".stdout")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open((how.dir / (tag + ".stderr")).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(i, 0);
        dup2(o, 1);
        dup2(e, 2);
        if (chdir(how.dir.c_str()) != 0) _exit(126);
        for (const auto& name : how.unset) unsetenv(name.c_str());
        for (const auto& pair : how.set) {
            auto eq = pair.find('=');
            setenv(pair.substr(0, eq).c_str(), pair.substr(eq + 1).c_str(), 1);
        }
        std::vector<char*> cargv;
        for (const auto& a : how.argv) cargv.push_back(const_cast<char*>(a.c_str()));
        cargv.push_back(nullptr);
        execvp(cargv[0], cargv.data());
        _exit(127);
    }
    return pid;
}

// How long a test waits for a step that takes well under a second: an upper
// bound only, generous for a machine loaded by parallel sanitizer builds, so
// a slow machine passes and only a program that never gets there fails.
constexpr double Patience = 30;

// Waits up to `seconds` for the process; its exit code, or nothing when it
// is still running.
std::optional<int> WaitFor(pid_t pid, double seconds) {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0 || Clock::now() >= until) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void Kill(pid_t pid) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

// Runs a short command to its end (at most 10 seconds) and returns its
// standard output; exit code in `code`.
std::string Capture(const std::vector<std::string>& argv, const std::vector<std::string>& env, const fs::path& dir,
                    int* code = nullptr) {
    static int n = 0;
    std::string tag = "cmd" + std::to_string(++n);
    pid_t pid = Start(Spawn{argv, env, {}, "", dir}, tag);
    auto rc = WaitFor(pid, Patience);
    if (!rc) Kill(pid);
    if (code) *code = rc.value_or(-1);
    std::string out = ReadFile(dir / (tag + ".stdout"));
    for (const char* ext : {".stdin", ".stdout", ".stderr"}) fs::remove(dir / (tag + ext));
    return out;
}

bool Polls(const std::function<bool()>& condition, double seconds) {
    auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < until) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return condition();
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// --- pictures ----------------------------------------------------------------

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB
    std::uint32_t At(int x, int y) const {
        return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
    // Pixels of a colour in the rows [top, bottom) (fractions of the height).
    int Count(std::uint32_t colour, double top = 0, double bottom = 1) const {
        int n = 0;
        for (int y = static_cast<int>(top * height); y < static_cast<int>(bottom * height); ++y)
            for (int x = 0; x < width; ++x) n += At(x, y) == colour;
        return n;
    }
};

std::uint32_t Be32(const std::string& d, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(d[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(d[at + 3]));
}

// An xwd dump of a 24-bit window, 32 bits a pixel: header, colour map, pixels.
bool DecodeXwd(const std::string& d, Picture& p) {
    if (d.size() < 100) return false;
    std::uint32_t header = Be32(d, 0), width = Be32(d, 16), height = Be32(d, 20), byteOrder = Be32(d, 28),
                  bitsPerPixel = Be32(d, 44), bytesPerLine = Be32(d, 48), colours = Be32(d, 76);
    std::size_t at = header + static_cast<std::size_t>(colours) * 12;
    if (bitsPerPixel != 32 || width == 0 || width > 8192 || height > 8192 ||
        d.size() < at + static_cast<std::size_t>(bytesPerLine) * height)
        return false;
    p.width = static_cast<int>(width);
    p.height = static_cast<int>(height);
    p.rgb.resize(static_cast<std::size_t>(width) * height);
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x) {
            std::size_t o = at + static_cast<std::size_t>(y) * bytesPerLine + static_cast<std::size_t>(x) * 4;
            auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(d[o + k])); };
            std::uint32_t v = byteOrder == 0 ? b(0) | b(1) << 8 | b(2) << 16 : b(3) | b(2) << 8 | b(1) << 16;
            p.rgb[static_cast<std::size_t>(y) * width + x] = v & 0xFFFFFFu;
        }
    return true;
}

bool DecodePngFile(const fs::path& path, Picture& p) {
    host::RgbImage image;
    std::string error;
    if (!host::DecodePng(ReadFile(path), image, error)) return false;
    p.width = image.width;
    p.height = image.height;
    p.rgb.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    for (std::size_t i = 0; i < p.rgb.size(); ++i)
        p.rgb[i] = static_cast<std::uint32_t>(image.rgb[3 * i]) << 16 |
                   static_cast<std::uint32_t>(image.rgb[3 * i + 1]) << 8 | image.rgb[3 * i + 2];
    return true;
}

// The screen a headless run draws after the keys, as its screenshot.
host::RgbImage HeadlessScreen(const std::string& keys, const std::string& name) {
    auto r = testing_support::RunProgram({"--headless", "--keys", keys}, name);
    host::RgbImage image;
    std::string error;
    host::DecodePng(r.screenshot, image, error);
    return image;
}

// How a window's picture stands to a screen a headless run drew: the window
// shows the largest 4:3 picture it holds, centred on black, each pixel the
// nearest one of the screen. Left of `fromX` of the screen only, since the
// clock panel shows the running time.
struct Match {
    int width = 0, height = 0, notBlack = -1, differ = -1;
    bool Same() const { return notBlack == 0 && differ == 0; }
};

Match Compare(const Picture& wide, const host::RgbImage& screen, int fromX = 480) {
    Match m{wide.width, wide.height, 0, 0};
    if (screen.width == 0 || screen.height == 0) return {wide.width, wide.height, -1, -1};
    const int pw = std::min(wide.width, wide.height * 4 / 3), ph = std::min(wide.height, wide.width * 3 / 4);
    const int left = (wide.width - pw) / 2, top = (wide.height - ph) / 2;
    for (int y = 0; y < wide.height; ++y)
        for (int wx = 0; wx < wide.width; ++wx) {
            if (wx < left || wx >= left + pw || y < top || y >= top + ph) {
                m.notBlack += wide.At(wx, y) != 0;
                continue;
            }
            const int sx = (wx - left) * screen.width / pw, sy = (y - top) * screen.height / ph;
            if (sx >= fromX) continue;
            const auto i = 3 * (static_cast<std::size_t>(sy) * static_cast<std::size_t>(screen.width) +
                                static_cast<std::size_t>(sx));
            m.differ += wide.At(wx, y) != (static_cast<std::uint32_t>(screen.rgb[i]) << 16 |
                                           static_cast<std::uint32_t>(screen.rgb[i + 1]) << 8 | screen.rgb[i + 2]);
        }
    return m;
}

constexpr std::uint32_t TextInk = 0xAAAAAA;  // the text screen's light grey
constexpr std::uint32_t Sea = 0x5A93DA;      // the day sea of the map
// The bands of text rows 5 and 8 (the two prompts) as fractions of the height.
constexpr double Row5Top = 4.0 / 25, Row5Bottom = 5.0 / 25, Row8Top = 7.0 / 25, Row8Bottom = 8.0 / 25;

// --- the X server and the program in a window -------------------------------

bool OnPath(const std::string& tool) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= all.size()) {
        auto end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        if (access((all.substr(start, end - start) + "/" + tool).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// A private X server: Xvfb picks a free display number itself (-displayfd),
// so parallel runs never meet; it is killed at the end.
class XServer {
public:
    // `options`: more of Xvfb's own, such as "-extension MIT-SHM" (a server
    // without shared memory).
    explicit XServer(const fs::path& dir, const std::vector<std::string>& options = {}) {
        for (const char* tool : {"Xvfb", "xdotool", "xwd"})
            if (!OnPath(tool)) {
                why_ = std::string(tool) + " is not installed (scripts/setup.sh installs it)";
                return;
            }
        int fds[2];
        if (pipe(fds) != 0) {
            why_ = "no pipe";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_RDWR);
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            std::vector<std::string> args{"Xvfb",        "-displayfd", fd,    "-screen", "0",
                                          "1024x768x24", "-nolisten",  "tcp", "-noreset"};
            args.insert(args.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execvp("Xvfb", argv.data());
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        auto until = Clock::now() + std::chrono::duration<double>(Patience);
        while (Clock::now() < until && poll(&p, 1, 200) >= 0) {
            if (!(p.revents & (POLLIN | POLLHUP))) continue;
            char c = 0;
            if (read(fds[0], &c, 1) != 1) break;
            if (c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            why_ = "Xvfb did not start";
            return;
        }
        display_ = ":" + number;
        dir_ = dir;
    }
    ~XServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            if (!WaitFor(pid_, 5)) Kill(pid_);
        }
    }
    bool Up() const { return !display_.empty(); }
    const std::string& Why() const { return why_; }
    const std::string& Display() const { return display_; }

    std::string Tool(std::vector<std::string> argv, int* code = nullptr) const {
        return Capture(argv, {"DISPLAY=" + display_}, dir_, code);
    }

private:
    pid_t pid_ = -1;
    std::string display_, why_;
    fs::path dir_;
};

// The program in a window on the server, started with no terminal: standard
// input at its end, as from a desktop launcher. `program` may be the program
// with the tests' own painter (tests/painter/).
class WindowedRun {
public:
    WindowedRun(const XServer& x, const fs::path& dir, std::vector<std::string> args, std::vector<std::string> env = {},
                std::vector<std::string> unset = {}, const std::string& program = VESPRA_BINARY)
        : x_(x), dir_(dir) {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        // The leak checker of a sanitizer build would blame the system's X
        // and D-Bus libraries for what they keep until the end; the headless
        // tests check our own code for leaks.
        env.insert(env.begin(), {"DISPLAY=" + x.Display(), "ASAN_OPTIONS=detect_leaks=0"});
        unset.insert(unset.end(), {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"});
        pid_ = Start(Spawn{argv, env, unset, "", dir}, "vespra");
        Polls(
            [&] {
                window_ =
                    Trim(x_.Tool({"xdotool", "search", "--all", "--pid", std::to_string(pid_), "--name", "vespra"}));
                window_ = window_.substr(0, window_.find('\n'));
                return !window_.empty();
            },
            Patience);
        if (!window_.empty()) x_.Tool({"xdotool", "windowfocus", "--sync", window_});
    }
    ~WindowedRun() {
        if (!ended_) Kill(pid_);
    }
    bool HasWindow() const { return !window_.empty(); }
    const std::string& Window() const { return window_; }

    void Key(const std::string& key) const { x_.Tool({"xdotool", "key", "--window", window_, key}); }
    void Type(const std::string& text) const { x_.Tool({"xdotool", "type", "--window", window_, text}); }
    std::string Title() const { return Trim(x_.Tool({"xdotool", "getwindowname", window_})); }
    bool Shot(Picture& p) const { return DecodeXwd(x_.Tool({"xwd", "-silent", "-id", window_}), p) && p.width > 0; }
    // Waits (bounded) until the window shows what `shows` looks for.
    bool Shows(const std::function<bool(const Picture&)>& shows, double seconds = Patience) const {
        return Polls(
            [&] {
                Picture p;
                return Shot(p) && shows(p);
            },
            seconds);
    }
    // Waits (bounded) until the picture has changed and come back, as the
    // text cursor does when it blinks off and on: the program is in its key
    // wait and has stayed in it for a whole blink.
    bool Blinked() const {
        std::vector<std::uint32_t> first;
        int changes = 0;
        return Polls(
            [&] {
                Picture p;
                if (!Shot(p)) return false;
                if (first.empty()) first = p.rgb;
                else if (changes == 0 && p.rgb != first) changes = 1;
                else if (changes == 1 && p.rgb == first) changes = 2;
                return changes == 2;
            },
            Patience);
    }
    std::optional<int> End(double seconds) {
        auto rc = WaitFor(pid_, seconds);
        ended_ = rc.has_value();
        return rc;
    }
    bool Running() const { return kill(pid_, 0) == 0 && !WaitFor(pid_, 0); }
    // A line "Name: value" of /proc/PID/status, its value.
    std::string Status(const std::string& name) const {
        for (const auto& line : testing_support::Lines(ReadFile("/proc/" + std::to_string(pid_) + "/status")))
            if (line.rfind(name + ":", 0) == 0)
                return Trim(line.substr(line.find_first_not_of(" \t", name.size() + 1)));
        return "";
    }
    void Resize(int width, int height) const {
        x_.Tool({"xdotool", "windowsize", "--sync", window_, std::to_string(width), std::to_string(height)});
    }
    // The window's X property, as xprop prints it.
    std::string Property(const std::string& name) const { return x_.Tool({"xprop", "-id", window_, name}); }
    void Signal(int sig) const { kill(pid_, sig); }
    // Cuts the program's connection to the X server, as a server that goes away.
    void Disconnect() const { x_.Tool({"xdotool", "windowkill", window_}); }
    std::string Out() const { return ReadFile(dir_ / "vespra.stdout"); }
    std::string Err() const { return ReadFile(dir_ / "vespra.stderr"); }

private:
    const XServer& x_;
    fs::path dir_;
    pid_t pid_ = -1;
    std::string window_;
    bool ended_ = false;
};

#define NEED_X(x) \
    if (!(x).Up()) GTEST_SKIP() << "no X server: " << (x).Why()

// --- no display -------------------------------------------------------------

// The first display number with no server behind it.
std::string UnusedDisplay() {
    for (int n = 99; n < 999; ++n)
        if (!fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) && !fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return ":" + std::to_string(n);
    return ":999";
}

TEST(NoDisplay, ThePromptsAreAnsweredOnStandardInputThenTheDriverIsMissing) {
    struct Case {
        const char* name;
        std::vector<std::string> set;
    } cases[] = {
        {"DISPLAY unset", {}},
        {"DISPLAY naming no server", {"DISPLAY=" + UnusedDisplay()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("nodisplay");
        std::vector<std::string> argv{VESPRA_BINARY, "--transcript", "run.txt"};
        pid_t pid = Start(Spawn{argv, c.set, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}, "\n\n", dir}, "v");
        auto rc = WaitFor(pid, Patience);
        if (!rc) Kill(pid);
        ASSERT_TRUE(rc.has_value()) << "still running: it waits for something although both answers were given";
        EXPECT_EQ(*rc, 1);
        std::string out = ReadFile(dir / "v.stdout"), err = ReadFile(dir / "v.stderr");
        EXPECT_NE(out.find("On what Disk are the VESPRA Data Files? (A):"), std::string::npos) << out;
        EXPECT_NE(out.find("On what Disk are the VESPRA Color Files? (A):"), std::string::npos) << out;
        EXPECT_NE(out.find(" - MetaWINDOW Resident Graphics Driver not installed!"), std::string::npos) << out;
        EXPECT_NE(err.find("no display could be opened"), std::string::npos) << err;
        EXPECT_NE(err.find("--headless"), std::string::npos) << err;
        EXPECT_EQ(err.find("end of input"), std::string::npos) << "both answers were there: " << err;
        auto lines = testing_support::Lines(ReadFile(dir / "run.txt"));
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], "T 5 1 On what Disk are the VESPRA Data Files? (A):");
        EXPECT_EQ(lines.back(), "END fatal");
    }
}

TEST(NoDisplay, ShortHelpTellsTheWholeStory) {
    auto r = testing_support::RunProgram({"-h"}, "short-help");
    EXPECT_EQ(r.exitCode, 0);
    for (const char* part : {"two questions", "drive letter A to I", "PrtSc", "closing the window", "<wait N>",
                             "VESPRA_DRIVE_", "Exit codes", "101", "vespra(1)"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

// A headless run never opens the window, so it must not bring in SDL nor the
// window-system libraries SDL needs: the dynamic loader lists every library
// it loads (LD_DEBUG=libs), and a session that draws the map and writes its
// screenshot names none of them.
TEST(NoDisplay, AHeadlessRunLoadsNoWindowSystemLibrary) {
    auto r = testing_support::RunProgram({"--headless", "--keys", testing_support::AtMainMenu("D")},
                                         "no-window-libraries", {"LD_DEBUG=libs"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    ASSERT_NE(r.err.find("libpng"), std::string::npos) << "the loader's list is missing:\n" << r.err.substr(0, 2000);
    for (const char* library : {"libSDL2", "libX11", "libxcb", "libwayland", "libGL", "libpulse", "libdbus"})
        EXPECT_EQ(r.err.find(library), std::string::npos) << library << " was loaded";
}

// --- in a window ---------------------------------------------------------------

TEST(Window, StartedWithoutATerminalItAsksInTheWindowAndReachesTheMap) {
    TempDir dir("window");
    XServer x(dir);
    NEED_X(x);
    WindowedRun run(x, dir, {});
    ASSERT_TRUE(run.HasWindow()) << run.Err();

    // The first prompt is in the window, on row 5; the second not yet.
    ASSERT_TRUE(run.Shows([](const Picture& p) { return p.Count(TextInk, Row5Top, Row5Bottom) > 200; }));
    Picture first;
    ASSERT_TRUE(run.Shot(first));
    EXPECT_EQ(first.Count(TextInk, Row8Top, Row8Bottom), 0);
    EXPECT_EQ(first.width * 3, first.height * 4) << "the text screen is shown at 4:3";

    // PrtSc on the text screen saves it at its own 640 x 400.
    run.Key("Print");
    ASSERT_TRUE(Polls([&] { return run.Title() == "vespra - saved vespra-001.png"; }, Patience)) << run.Title();
    Picture text;
    ASSERT_TRUE(DecodePngFile(dir / "vespra-001.png", text));
    EXPECT_EQ(text.width, 640);
    EXPECT_EQ(text.height, 400);
    EXPECT_GT(text.Count(TextInk, Row5Top, Row5Bottom), 100);

    // Enter answers the first prompt; the second comes on row 8.
    run.Key("Return");
    ASSERT_TRUE(run.Shows([](const Picture& p) { return p.Count(TextInk, Row8Top, Row8Bottom) > 200; }));
    // Enter, a key for the title screen, then D: the map.
    run.Key("Return");
    ASSERT_TRUE(run.Shows([](const Picture& p) { return p.Count(TextInk) == 0; })) << "the title screen replaces it";
    const host::RgbImage mainMenu = HeadlessScreen(testing_support::AtMainMenu(), "window-main-menu");
    run.Type("x");
    ASSERT_TRUE(run.Shows([&](const Picture& p) { return Compare(p, mainMenu).Same(); })) << "the Main Menu";
    run.Type("d");
    ASSERT_TRUE(run.Shows([](const Picture& p) { return p.Count(Sea) > p.width * p.height / 5; }));

    // PrtSc of the map: the same map as a headless run draws.
    run.Key("Print");
    ASSERT_TRUE(Polls([&] { return fs::exists(dir / "vespra-002.png"); }, Patience));
    EXPECT_TRUE(Polls([&] { return run.Title() == "vespra - saved vespra-002.png"; }, Patience)) << run.Title();
    auto headless =
        testing_support::RunProgram({"--headless", "--keys", testing_support::AtMainMenu("D")}, "window-map");
    Picture map;
    ASSERT_TRUE(DecodePngFile(dir / "vespra-002.png", map));
    host::RgbImage image;
    std::string error;
    ASSERT_TRUE(host::DecodePng(headless.screenshot, image, error)) << error;
    ASSERT_EQ(map.width, image.width);
    ASSERT_EQ(map.height, image.height);
    int differ = 0;
    for (int y = 0; y < map.height; ++y)
        for (int x0 = 0; x0 < 480; ++x0) {  // left of the clock panel, which shows the running time
            std::size_t i =
                static_cast<std::size_t>(y) * static_cast<std::size_t>(map.width) + static_cast<std::size_t>(x0);
            std::uint32_t want = static_cast<std::uint32_t>(image.rgb[3 * i]) << 16 |
                                 static_cast<std::uint32_t>(image.rgb[3 * i + 1]) << 8 | image.rgb[3 * i + 2];
            differ += map.rgb[i] != want;
        }
    EXPECT_EQ(differ, 0);

    // The title says the saved name for a few seconds only.
    EXPECT_TRUE(Polls([&] { return run.Title() == "vespra"; }, Patience)) << run.Title();
    // Standard input was never read; standard output has the text screen.
    EXPECT_NE(run.Out().find("On what Disk are the VESPRA Color Files? (A):"), std::string::npos);
    EXPECT_EQ(run.Err().find("end of input"), std::string::npos);

    // Back to the Main Menu, then Z quits: exit code 0.
    run.Key("Escape");
    ASSERT_TRUE(run.Shows([&](const Picture& p) { return Compare(p, mainMenu).Same(); })) << "the Main Menu";
    run.Type("z");
    EXPECT_EQ(run.End(Patience), std::optional<int>(0)) << run.Err();
}

// A window showing the map costs one thread and little memory: no GL driver
// with its worker threads, and nothing written where nobody asked (a GL
// driver keeps a shader cache in the home directory). The window has the
// program's icon.
TEST(Window, ShowsTheMapOnOneThreadWritingNothingAndHasTheIcon) {
    TempDir dir("window-frugal");
    fs::path home = dir / "home";
    fs::create_directories(home);
    XServer x(dir);
    NEED_X(x);
    WindowedRun run(x, dir, {"--keys", testing_support::AtMainMenu("D")}, {"HOME=" + home.string()},
                    {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"});
    ASSERT_TRUE(run.HasWindow()) << run.Err();
    ASSERT_TRUE(run.Shows([](const Picture& p) { return p.Count(Sea) > p.width * p.height / 5; }));
    EXPECT_LE(std::atoi(run.Status("Threads").c_str()), 3) << "threads";
    EXPECT_TRUE(fs::is_empty(home)) << "something was written in the home directory: "
                                    << fs::directory_iterator(home)->path();
    if (OnPath("xprop")) {
        EXPECT_NE(run.Property("_NET_WM_ICON").find("Icon (64 x 64)"), std::string::npos);
    }

    // Made wide, the window shows the largest 4:3 picture it holds, centred on
    // black, each pixel the nearest one of the screen a headless run draws.
    run.Resize(900, 450);  // within the 1024 x 768 screen, which xwd clips to
    const host::RgbImage screen = HeadlessScreen(testing_support::AtMainMenu("D"), "window-wide");
    Match last;
    EXPECT_TRUE(run.Shows([&](const Picture& wide) {
        last = Compare(wide, screen);
        return wide.width == 900 && last.Same();
    })) << "a "
        << last.width << " x " << last.height << " window: " << last.notBlack << " pixels of the borders not black, "
        << last.differ << " of the picture wrong";
    EXPECT_TRUE(run.Running());
}

// The picture of the tests' painter: red grows to the right, green
// downwards, over the whole picture; the size is written in its top rows.
int GradientWrong(const Picture& p) {
    auto ramp = [](int at, int length) { return static_cast<std::uint32_t>(length > 1 ? at * 255 / (length - 1) : 0); };
    int wrong = 0;
    for (int y = 48; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            wrong += p.At(x, y) != (ramp(x, p.width) << 16 | ramp(y, p.height) << 8 | 0x40);
    return wrong;
}

std::vector<std::string> Paintings(const std::string& err) {
    std::vector<std::string> lines;
    for (const auto& line : testing_support::Lines(err))
        if (line.rfind("vespra: painted ", 0) == 0) lines.push_back(line);
    return lines;
}

// A picture the program paints itself fills the window pixel for pixel, at
// the first size --size gives and at each new size, and PrtSc saves it as
// shown; nothing is painted again while nothing changed, though the live
// display's clock runs on behind it. So it is through the picture's own
// memory shared with the server and, on a server without the shared-memory
// extension, through SDL's window surface.
TEST(Window, TheProgramsPictureIsPaintedAtTheWindowsSizeAndAgainWhenItChanges) {
    const struct {
        const char* name;
        std::vector<std::string> serverOptions;
        const char* way;
    } cases[] = {
        {"memory shared with the server", {}, "its own memory shared with the X server"},
        {"a server without shared memory", {"-extension", "MIT-SHM"}, "SDL's window surface"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("window-picture");
        fs::create_directories(dir / "config" / "vespra");
        // The live display's own picture off: the tests' painter is the one shown.
        const std::string settings = "whole window = off\n";
        testing_support::WriteFile(dir / "config" / "vespra" / "settings", {settings.begin(), settings.end()});
        XServer x(dir, c.serverOptions);
        NEED_X(x);
        WindowedRun run(x, dir, {"--live", "--size", "640x400", "--report-paints"},
                        {"XDG_CONFIG_HOME=" + (dir / "config").string(), "HOME=" + dir.string()}, {},
                        VESPRA_TEST_PAINTER);
        ASSERT_TRUE(run.HasWindow()) << run.Err();
        auto whole = [](int width, int height) {
            return [width, height](const Picture& p) {
                return p.width == width && p.height == height && GradientWrong(p) == 0;
            };
        };
        ASSERT_TRUE(run.Shows(whole(640, 400))) << run.Err();
        EXPECT_NE(run.Err().find(std::string("the picture is painted into ") + c.way), std::string::npos) << run.Err();
        run.Resize(800, 480);  // the window stands centred: within the 1024 x 768 screen, which xwd clips to
        ASSERT_TRUE(run.Shows(whole(800, 480))) << run.Err();
        ASSERT_TRUE(Polls([&] { return Paintings(run.Err()).size() >= 2; }, Patience)) << run.Err();
        // Unmapped and mapped again, the window lost its contents: they are
        // sent again, not painted. Two seconds of the clock paint nothing either.
        x.Tool({"xdotool", "windowunmap", "--sync", run.Window()});
        x.Tool({"xdotool", "windowmap", "--sync", run.Window()});
        EXPECT_TRUE(run.Shows(whole(800, 480))) << "the picture is back after the exposure";
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        const auto paintings = Paintings(run.Err());
        ASSERT_EQ(paintings.size(), 2u) << run.Err();
        EXPECT_EQ(paintings[0].find("painted 640x400 in "), 8u) << paintings[0];
        EXPECT_EQ(paintings[0].find("after the resize"), std::string::npos) << paintings[0];
        EXPECT_EQ(paintings[1].find("painted 800x480 in "), 8u) << paintings[1];
        EXPECT_NE(paintings[1].find(" ms after the resize)"), std::string::npos) << paintings[1];

        run.Key("Print");
        ASSERT_TRUE(Polls([&] { return run.Title() == "vespra - saved vespra-001.png"; }, Patience)) << run.Title();
        Picture saved;
        ASSERT_TRUE(DecodePngFile(dir / "vespra-001.png", saved));
        EXPECT_TRUE(whole(800, 480)(saved));
        run.Signal(SIGTERM);
        EXPECT_EQ(run.End(Patience), std::optional<int>(128 + SIGTERM)) << run.Err();
    }
}

TEST(Window, AFatalEndStaysInViewUntilAKeyOrASignal) {
    struct Case {
        const char* name;
        bool byKey;  // else SIGTERM, which ends the run as that signal
    } cases[] = {{"a key", true}, {"SIGTERM", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("window-fatal");
        TempDir empty("window-fatal-empty");
        XServer x(dir);
        NEED_X(x);
        WindowedRun run(x, dir, {"--drive", "A=" + empty.string(), "--transcript", "run.txt"});
        ASSERT_TRUE(run.HasWindow()) << run.Err();
        ASSERT_TRUE(run.Shows([](const Picture& p) { return p.Count(TextInk, Row5Top, Row5Bottom) > 200; }));
        run.Key("Return");
        ASSERT_TRUE(run.Shows([](const Picture& p) { return p.Count(TextInk, Row8Top, Row8Bottom) > 200; }));
        run.Key("Return");
        // No colour file on the empty drive: the report, on rows 10 and 11.
        ASSERT_TRUE(Polls([&] { return run.Out().find("Runtime error 2") != std::string::npos; }, Patience))
            << run.Out();
        EXPECT_TRUE(run.Shows([](const Picture& p) { return p.Count(TextInk, 9.0 / 25, 11.0 / 25) > 200; }));
        EXPECT_TRUE(run.Blinked()) << "the cursor must blink: the message stays until it has been seen";
        EXPECT_TRUE(run.Running()) << "the message must stay until it has been seen";
        if (c.byKey) run.Key("space");
        else run.Signal(SIGTERM);
        EXPECT_EQ(run.End(Patience), std::optional<int>(c.byKey ? 2 : 128 + SIGTERM))
            << "the I/O error's or the signal's";
        EXPECT_EQ(testing_support::Lines(ReadFile(dir / "run.txt")).back(),
                  c.byKey ? "END fatal" : "END signal SIGTERM");
    }
}

// Started from the launcher, nobody sees standard error: a set-up script
// or a settings file that cannot be used says so in the window, and the run
// ends with exit code 2 once a key has been pressed.
TEST(Window, ASetUpScriptOrSettingsErrorFromTheLauncherStaysInViewUntilAKey) {
    struct Case {
        const char* file;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"setup.keys", "<Bogus>", "unknown key name <bogus>"},
        {"settings", "units = furlongs\n", "settings:1: units: \"furlongs\" is neither km nor mi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir("window-setup");
        fs::create_directories(dir / "config" / "vespra");
        testing_support::WriteFile(dir / "config" / "vespra" / c.file, {c.text.begin(), c.text.end()});
        XServer x(dir);
        NEED_X(x);
        WindowedRun run(x, dir, {"--live"}, {"XDG_CONFIG_HOME=" + (dir / "config").string()});
        ASSERT_TRUE(run.HasWindow()) << run.Err();
        // The message is on the first row of the text screen.
        EXPECT_TRUE(run.Shows([](const Picture& p) { return p.Count(TextInk, 0, 1.0 / 25) > 200; }));
        EXPECT_NE(run.Err().find(c.message), std::string::npos) << run.Err();
        EXPECT_NE(run.Out().find(c.message), std::string::npos) << run.Out();
        EXPECT_TRUE(run.Blinked()) << "the cursor must blink: the message stays until it has been seen";
        EXPECT_TRUE(run.Running()) << "the message must stay until it has been seen";
        run.Key("space");
        EXPECT_EQ(run.End(Patience), std::optional<int>(2)) << run.Err();
    }
}

TEST(Window, SignalsAndALostDisplayEndTheRunWithAFinishedTranscript) {
    struct Case {
        const char* name;
        int signal;  // 0: the display's connection is cut (xdotool windowkill)
        int code;
        const char* end;
    } cases[] = {
        {"SIGTERM", SIGTERM, 128 + SIGTERM, "END signal SIGTERM"},
        {"SIGINT", SIGINT, 128 + SIGINT, "END signal SIGINT"},
        {"SIGHUP", SIGHUP, 128 + SIGHUP, "END signal SIGHUP"},
        {"lost display", 0, 1, "END display lost"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("window-end");
        XServer x(dir);
        NEED_X(x);
        WindowedRun run(x, dir, {"--transcript", "run.txt"});
        ASSERT_TRUE(run.HasWindow()) << run.Err();
        ASSERT_TRUE(run.Shows([](const Picture& p) { return p.Count(TextInk, Row5Top, Row5Bottom) > 200; }));
        if (c.signal) run.Signal(c.signal);
        else run.Disconnect();
        EXPECT_EQ(run.End(Patience), std::optional<int>(c.code)) << run.Err();
        const auto lines = testing_support::Lines(ReadFile(dir / "run.txt"));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "T 5 1 On what Disk are the VESPRA Data Files? (A):");
        EXPECT_EQ(lines[1], c.end);
    }
}

// Another program's drag names a source window that does not exist: the
// program's answer to it (an event sent to that window) fails with
// BadWindow. The error is reported and the run goes on, as it must when a
// window manager or a drag's source goes away under it.
TEST(Window, AnXErrorAboutAWindowNotItsOwnIsReportedAndTheRunGoesOn) {
    TempDir dir("window-xerror");
    XServer x(dir);
    NEED_X(x);
    if (!OnPath("python3")) GTEST_SKIP() << "python3 is not installed";
    WindowedRun run(x, dir, {"--transcript", "run.txt"});
    ASSERT_TRUE(run.HasWindow()) << run.Err();
    ASSERT_TRUE(run.Shows([](const Picture& p) { return p.Count(TextInk, Row5Top, Row5Bottom) > 200; }));
    int code = -1;
    x.Tool({"python3", VESPRA_SOURCE_DIR "/tests/e2e/send_xdnd_position.py", run.Window(), "0x1ffffff0"}, &code);
    ASSERT_EQ(code, 0) << "the helper could not send its message";
    EXPECT_TRUE(Polls([&] { return run.Err().find("BadWindow") != std::string::npos; }, Patience)) << run.Err();
    EXPECT_NE(run.Err().find("0x1ffffff0"), std::string::npos) << run.Err();
    // Still answering: Enter brings the second question.
    run.Key("Return");
    EXPECT_TRUE(run.Shows([](const Picture& p) { return p.Count(TextInk, Row8Top, Row8Bottom) > 200; }));
    run.Signal(SIGTERM);
    EXPECT_EQ(run.End(Patience), std::optional<int>(128 + SIGTERM)) << run.Err();
    EXPECT_EQ(testing_support::Lines(ReadFile(dir / "run.txt")).back(), "END signal SIGTERM");
}

TEST(Window, AFailedPrtScSaysWhyInTheTitle) {
    TempDir dir("window-prtsc");
    XServer x(dir);
    NEED_X(x);
    // The program's working directory goes away under it: nothing can be saved.
    fs::path gone = dir / "gone";
    fs::create_directories(gone);
    WindowedRun run(x, gone, {});
    ASSERT_TRUE(run.HasWindow()) << run.Err();
    ASSERT_TRUE(run.Shows([](const Picture& p) { return p.Count(TextInk, Row5Top, Row5Bottom) > 200; }));
    fs::remove_all(gone);
    run.Key("Print");
    std::string title;
    EXPECT_TRUE(Polls(
        [&] {
            title = run.Title();
            return title.find("PrtSc failed") != std::string::npos;
        },
        Patience))
        << title;
    EXPECT_NE(title.find("vespra-001.png"), std::string::npos) << title;
    EXPECT_NE(title.find("No such file or directory"), std::string::npos) << title;
    run.Signal(SIGTERM);
    EXPECT_EQ(run.End(Patience), std::optional<int>(128 + SIGTERM));
}

}  // namespace
