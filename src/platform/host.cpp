#include "platform/host.hpp"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <vector>

#include "platform/bios.hpp"
#include "platform/dos.hpp"
#include "platform/host_state.hpp"
#include "platform/kit.hpp"
#include "platform/textscreen.hpp"

namespace host {

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

WindowState& Window() {
    static WindowState s;
    return s;
}

double MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void End(int exitCode, EndKind kind) { throw ProgramEnd{exitCode, kind}; }

void Halt(int exitCode) { End(exitCode, exitCode == 0 ? EndKind::Quit : EndKind::Fatal); }

namespace {

// The first of SIGTERM, SIGINT or SIGHUP to arrive; the handler does nothing
// else, the run ends where the program next looks (CheckSignal).
volatile std::sig_atomic_t PendingSignal = 0;
int SignalThatEnded = 0;

extern "C" void OnEndingSignal(int signal) {
    if (PendingSignal == 0) PendingSignal = signal;
}

constexpr int EndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// What a signal does from now on: a handler, SIG_IGN or SIG_DFL. Without
// SA_RESTART, so that a wait in a system call returns (EINTR) and the
// program gets to look.
void SetSignalAction(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void WatchEndingSignals() {
    for (int signal : EndingSignals) SetSignalAction(signal, &OnEndingSignal);
    SetSignalAction(SIGPIPE, SIG_IGN);
}

void CheckSignal() {
    if (PendingSignal == 0) return;
    SignalThatEnded = PendingSignal;
    End(128 + SignalThatEnded, EndKind::Signal);
}

int EndSignal() { return SignalThatEnded; }

namespace {
int StandardOutputError = 0;  // errno of the first flush of standard output that failed
}  // namespace

void FlushStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) != 0 && StandardOutputError == 0) StandardOutputError = errno ? errno : EIO;
}

void WriteStandardOutput(std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() && StandardOutputError == 0)
        StandardOutputError = errno ? errno : EIO;
}

bool ReadInputLine(std::string& line) {
    line.clear();
    // The ending signals are blocked but while the wait itself lasts (ppoll
    // unblocks them atomically), so one that comes just before the wait
    // cannot be missed. One byte is read at a time: nothing after the line
    // is taken from the input.
    sigset_t ending, previous;
    sigemptyset(&ending);
    for (int signal : EndingSignals) sigaddset(&ending, signal);
    for (;;) {
        sigprocmask(SIG_BLOCK, &ending, &previous);
        pollfd input{STDIN_FILENO, POLLIN, 0};
        const bool signalled = PendingSignal != 0 || (ppoll(&input, 1, nullptr, &previous) < 0 && errno == EINTR);
        sigprocmask(SIG_SETMASK, &previous, nullptr);
        if (signalled) {
            CheckSignal();  // ends the run when it was an ending signal
            continue;
        }
        char c = 0;
        const ssize_t n = read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return !line.empty();  // the end of the input (or an error reading it)
        if (c == '\n') return true;
        line.push_back(c);
    }
}

namespace {

void RecordGraphicsText(int x, int y, std::string_view text) {
    if (!TranscriptWanted()) return;  // a line is put together only to be kept
    TranscriptLine("G " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(text));
}

std::string ExecutableDirectory() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string path(buf, static_cast<std::size_t>(n));
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The bundled data disk: the installed data next to an installed binary, else
// the source tree's data when run from the build tree.
std::string BundledDataDirectory() {
    std::string exeDir = ExecutableDirectory();
    if (!exeDir.empty() && IsDirectory(exeDir + "/../share/vespra")) return exeDir + "/../share/vespra";
#ifdef VESPRA_SOURCE_DATA_DIR
    if (IsDirectory(VESPRA_SOURCE_DATA_DIR)) return VESPRA_SOURCE_DATA_DIR;
#endif
#ifdef VESPRA_INSTALLED_DATA_DIR
    return VESPRA_INSTALLED_DATA_DIR;
#else
    return "data";
#endif
}

}  // namespace

bool FinishStandardOutput() {
    FlushStandardOutput();
    if (!std::ferror(stdout)) return true;
    std::cerr << "vespra: could not write to standard output";
    if (StandardOutputError) std::cerr << ": " << std::strerror(StandardOutputError);
    std::cerr << "\n";
    return false;
}

namespace {

// Writes the screenshot and finishes the transcript; false when either could
// not be written (each failure is reported on standard error).
bool WriteOutputs(EndKind kind) {
    const auto& shots = Screenshots();
    bool ok = true;
    std::string error;
    std::vector<std::uint32_t> picture;
    int width = 0, height = 0;
    if (!shots.screenshotPath.empty() && PictureForScreenshot(width, height, picture)) {
        if (!WriteRgbPng(shots.screenshotPath, width, height, picture, error)) {
            std::cerr << "vespra: could not write the screenshot " << shots.screenshotPath << ": " << error << "\n";
            ok = false;
        }
    } else if (!shots.screenshotPath.empty()) {
        if (kit::Screen().width <= 0) {
            // Nothing to show: the run ended before graphics were started.
            std::cerr << "vespra: could not write the screenshot " << shots.screenshotPath
                      << ": graphics were never started\n";
            ok = false;
        } else if (!WritePng(shots.screenshotPath, error)) {
            std::cerr << "vespra: could not write the screenshot " << shots.screenshotPath << ": " << error << "\n";
            ok = false;
        }
    }
    if (!FinishTranscript(kind, error)) {
        std::cerr << "vespra: could not write the transcript " << Transcript().transcriptPath << ": " << error << "\n";
        ok = false;
    }
    return ok;
}

// The text screen in the window until a key is pressed or the window is
// closed; the key read waits as any does (the text cursor blinks). A signal
// ends the wait: its exit code goes to `code`, and the answer is true.
bool ShowTextScreenUntilKey(int& code) {
    Window().showTextScreen = true;
    try {
        bios::ReadKey();
    } catch (const ProgramEnd& end) {
        if (end.kind != EndKind::Signal) return false;  // the window was closed
        code = end.exitCode;
        return true;
    }
    return false;
}

// After a fatal end in the window, the text screen with its message stays
// until a key is pressed or the window is closed; the exit code stays the
// fatal one either way. A signal ends the wait, and the run ends as its.
void KeepFatalMessageInView(int& code, EndKind& kind) {
    auto& s = Window();
    if (s.headless || !s.windowOpen || !s.backend) return;
    Keyboard().waiting.clear();
    Keyboard().script.clear();
    if (ShowTextScreenUntilKey(code)) kind = EndKind::Signal;
}

// Set while the program runs: a library that calls exit() on its own (the
// X library does when the display's connection is lost) still leaves the
// screenshot and a finished transcript, its last line saying why.
bool RunActive = false;

void FinishOutputsAtExit() {
    if (!RunActive) return;
    RunActive = false;
    const bool lost = Window().windowOpen;
    if (lost) std::cerr << "vespra: the connection to the display was lost\n";
    WriteOutputs(lost ? EndKind::Lost : EndKind::Fatal);
    FinishStandardOutput();
}

}  // namespace

void OpenWindow() {
    auto& s = Window();
    if (s.headless || s.windowTried) return;
    s.windowTried = true;
    s.backend = MakeSdlBackend();
    std::string why;
    s.windowOpen = s.backend && s.backend->Open(why);
    if (!s.windowOpen) s.windowFailure = why.empty() ? "no display" : why;
}

bool ScriptLeftAtMost(std::size_t bytesLeft) {
    const auto& k = Keyboard();
    return k.waiting.empty() && k.script.BytesLeft() <= bytesLeft;
}

bool TextScreenShown() { return Window().showTextScreen || !kit::GraphicsOn(); }

namespace {

// The drives as the settings and the environment set them: A is the bundled
// data disk unless they say otherwise.
void MapDrives(const std::vector<std::pair<char, std::string>>& drives) {
    dos::MapDrive('A', BundledDataDirectory());
    for (char letter = 'A'; letter <= 'I'; ++letter) {
        std::string var = std::string("VESPRA_DRIVE_") + letter;
        if (const char* dir = std::getenv(var.c_str()); dir && *dir) dos::MapDrive(letter, dir);
    }
    for (const auto& [letter, dir] : drives) dos::MapDrive(letter, dir);
}

}  // namespace

int EndBeforeTheRun(const std::string& transcript, const ProgramEnd& end) {
    Keyboard().script.clear();
    std::string error;
    if (!transcript.empty() && (!OpenTranscript(transcript, error) || !FinishTranscript(EndKind::Signal, error)))
        std::cerr << "vespra: could not write the transcript " << transcript << ": " << error << "\n";
    FinishStandardOutput();
    return end.exitCode;
}

int ShowInWindowUntilKey(const std::string& line, int exitCode) {
    auto& s = Window();
    Clock().realStart = MonotonicSeconds();
    OpenWindow();
    if (!s.windowOpen) return exitCode;
    textscreen::WriteLn(line);
    int code = exitCode;
    ShowTextScreenUntilKey(code);
    s.backend->Close();
    s.windowOpen = false;
    FinishStandardOutput();
    return code;
}

namespace {

// The DOS clock's start: the time of day and the date from one reading of
// the host's clock, unless given.
void StartClock(std::optional<long> timeOfDay, std::optional<long> date) {
    auto& clock = Clock();
    const std::time_t now = std::time(nullptr);
    clock.clockStart = timeOfDay ? *timeOfDay : static_cast<long>(now % 86400);
    clock.dateStart = date ? *date : static_cast<long>(now / 86400);
    clock.realStart = MonotonicSeconds();
}

}  // namespace

int RunWithoutScreen(const std::vector<std::pair<char, std::string>>& drives, std::optional<long> clock,
                     std::optional<long> date, const std::function<int()>& program) {
    Window().headless = true;
    StartClock(clock, date);
    // Nothing waits for a key here, so SIGTERM, SIGINT and SIGHUP get their
    // default back and end the run at once, with nothing more written; one
    // that came while the options were read does so now. So does SIGPIPE:
    // when the reader of the answers goes away, the run ends at the next
    // write, silently, as a filter in a pipeline does.
    SetSignalAction(SIGPIPE, SIG_DFL);
    for (int signal : EndingSignals) SetSignalAction(signal, SIG_DFL);
    if (PendingSignal != 0) raise(PendingSignal);
    MapDrives(drives);
    int code = 0;
    try {
        code = program();
    } catch (const ProgramEnd& end) {
        code = end.exitCode;
    }
    if (!FinishStandardOutput() && code == 0) code = dos::IoWriteError;
    return code;
}

int RunWithScreen(RunSettings settings, const std::function<int()>& program) {
    auto& s = Window();
    s.headless = settings.headless;
    Keyboard().script = std::move(settings.keys);
    std::string error;
    if (!settings.transcript.empty() && !OpenTranscript(settings.transcript, error)) {
        std::cerr << "vespra: could not write the transcript " << settings.transcript << ": " << error << "\n";
        return dos::IoWriteError;
    }
    StartClock(settings.clock, settings.date);
    Screenshots().screenshotPath = settings.screenshot;
    kit::SetTextHook(&RecordGraphicsText);
    s.firstWidth = settings.headless ? 0 : settings.width;
    s.firstHeight = settings.headless ? 0 : settings.height;
    StartPicture(settings.headless, settings.width, settings.height, settings.reportPaints);

    MapDrives(settings.drives);

    static const bool atExitSet = std::atexit(&FinishOutputsAtExit) == 0;
    (void)atExitSet;
    RunActive = true;
    int code = 0;
    EndKind kind = EndKind::Quit;
    try {
        OpenWindow();  // the console is made ready: the text screen shows in the window when there is one
        code = program();
    } catch (const ProgramEnd& end) {
        code = end.exitCode;
        kind = end.kind;
    }
    if (kind == EndKind::Fatal) KeepFatalMessageInView(code, kind);
    if (s.backend) {
        s.backend->Close();
        s.windowOpen = false;
    }
    RunActive = false;
    // A signal that came after the program's own end, before its outputs are
    // finished, still ends the run as a signal.
    if (PendingSignal != 0 && kind != EndKind::Signal) {
        SignalThatEnded = PendingSignal;
        code = 128 + SignalThatEnded;
        kind = EndKind::Signal;
    }
    // A failed output turns an ordinary end into a failure; a failure of the
    // program's own keeps its code.
    if (!WriteOutputs(kind) && code == 0) code = dos::IoWriteError;
    if (!FinishStandardOutput() && code == 0) code = dos::IoWriteError;
    return code;
}

}  // namespace host

namespace kit {

// The graphics driver is there when the window is: it was opened (or found
// impossible) before the program started.
int DriverQuery() {
    auto& s = host::Window();
    if (s.headless) return 0;
    host::OpenWindow();
    if (s.windowOpen) return 0;
    std::cerr << "vespra: no display could be opened (" << s.windowFailure
              << "); run with --headless to work without a window\n";
    return -1;
}

}  // namespace kit
