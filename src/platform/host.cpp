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

HostState& State() {
    static HostState s;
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

// Installed without SA_RESTART, so that a wait in a system call returns
// (EINTR) and the program gets to look. A broken pipe on standard output is
// an error of the write, reported at the end, not a silent death.
void InstallSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = &OnEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    for (int signal : EndingSignals) sigaction(signal, &action, nullptr);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

}  // namespace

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

// The set-up script of --live, read and parsed onto the key queue, which
// it begins. When it begins with the two disk answers, they are kept aside
// instead. No file is no set-up; a file that cannot be read or parsed, or
// that is not a regular file, is an error (a pipe is never waited on).
bool PlayUserSetUp(std::string& error) {
    auto& s = State();
    const std::string path = SetUpScriptPath();
    struct stat st {};
    if (path.empty() || (stat(path.c_str(), &st) != 0 && errno == ENOENT)) return true;
    std::string text;
    KeyQueue keys;
    const bool parsed = ReadKeyScriptFile(path, text, error, true) && ParseKeyScript(text, keys, error);
    std::string().swap(text);  // parsed: the text is not needed again
    if (!parsed) {
        error = "set-up script " + EscapeControlBytes(path) + ": " + error;
        return false;
    }
    // An answer: nothing or one drive letter, then Enter.
    std::size_t at = 0;
    auto answer = [&](std::string& disk) {
        disk.clear();
        std::size_t next = at;
        if (at < keys.BytesLeft()) {
            const ScriptItem item = keys.PeekAt(next);
            const char c = item.bytes.size() == 1 ? item.bytes[0] : 0;
            if (item.waitSeconds < 0 && ((c >= 'A' && c <= 'I') || (c >= 'a' && c <= 'i'))) {
                disk = std::string(1, c);
                at = next;
            }
        }
        next = at;
        if (at < keys.BytesLeft() && keys.PeekAt(next).bytes == "\r") {
            at = next;
            return true;
        }
        return false;
    };
    s.haveSetUpDisks = answer(s.setUpDataDisk) && answer(s.setUpColourDisk);
    if (s.haveSetUpDisks) keys.Drop(at);
    s.script = std::move(keys);
    return true;
}

// Whether everything written to standard output got there; a failure is
// reported on standard error, as the GNU tools do.
bool FinishStandardOutput() {
    FlushStandardOutput();
    if (!std::ferror(stdout)) return true;
    std::cerr << "vespra: could not write to standard output";
    if (StandardOutputError) std::cerr << ": " << std::strerror(StandardOutputError);
    std::cerr << "\n";
    return false;
}

// Writes the screenshot and finishes the transcript; false when either could
// not be written (each failure is reported on standard error).
bool WriteOutputs(EndKind kind) {
    auto& s = State();
    bool ok = true;
    std::string error;
    if (!s.screenshotPath.empty()) {
        if (kit::Screen().width <= 0) {
            // Nothing to show: the run ended before graphics were started.
            std::cerr << "vespra: could not write the screenshot " << s.screenshotPath
                      << ": graphics were never started\n";
            ok = false;
        } else if (!WritePng(s.screenshotPath, error)) {
            std::cerr << "vespra: could not write the screenshot " << s.screenshotPath << ": " << error << "\n";
            ok = false;
        }
    }
    if (!FinishTranscript(kind, error)) {
        std::cerr << "vespra: could not write the transcript " << s.transcriptPath << ": " << error << "\n";
        ok = false;
    }
    return ok;
}

// After a fatal end in the window, the text screen with its message stays
// until a key is pressed or the window is closed; the exit code stays the
// fatal one either way. A signal ends the wait, and the run ends as its.
void KeepFatalMessageInView(int& code, EndKind& kind) {
    auto& s = State();
    if (s.headless || !s.windowOpen || !s.backend) return;
    s.showTextScreen = true;
    s.waiting.clear();
    s.script.clear();
    try {
        bios::ReadKey();  // waits as any key read does: the text cursor blinks, a signal ends it
    } catch (const ProgramEnd& end) {
        if (end.kind == EndKind::Signal) {
            code = end.exitCode;
            kind = end.kind;
        }
        // else the window was closed
    }
}

// Set while the program runs: a library that calls exit() on its own (the
// X library does when the display's connection is lost) still leaves the
// screenshot and a finished transcript, its last line saying why.
bool RunActive = false;

void FinishOutputsAtExit() {
    if (!RunActive) return;
    RunActive = false;
    const bool lost = State().windowOpen;
    if (lost) std::cerr << "vespra: the connection to the display was lost\n";
    WriteOutputs(lost ? EndKind::Lost : EndKind::Fatal);
    FinishStandardOutput();
}

}  // namespace

void OpenWindow() {
    auto& s = State();
    if (s.headless || s.windowTried) return;
    s.windowTried = true;
    s.backend = MakeSdlBackend();
    std::string why;
    s.windowOpen = s.backend && s.backend->Open(why);
    if (!s.windowOpen) s.windowFailure = why.empty() ? "no display" : why;
}

bool LiveStart() { return State().liveStart; }

bool SetUpDiskAnswers(std::string& dataDisk, std::string& colourDisk) {
    const auto& s = State();
    if (!s.liveStart || !s.haveSetUpDisks) return false;
    dataDisk = s.setUpDataDisk;
    colourDisk = s.setUpColourDisk;
    return true;
}

bool SetUpPlayed() {
    const auto& s = State();
    return s.waiting.empty() && s.script.BytesLeft() <= s.keysAfterSetUp;
}

std::string SetUpScriptPath() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::string(config) + "/vespra/setup.keys";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/vespra/setup.keys";
    return "";
}

bool TextScreenShown() { return State().showTextScreen || !kit::GraphicsOn(); }

namespace {

// The drives as the options and the environment set them: A is the bundled
// data disk unless they say otherwise.
void MapDrives(const Options& o) {
    dos::MapDrive('A', BundledDataDirectory());
    for (char letter = 'A'; letter <= 'I'; ++letter) {
        std::string var = std::string("VESPRA_DRIVE_") + letter;
        if (const char* dir = std::getenv(var.c_str()); dir && *dir) dos::MapDrive(letter, dir);
    }
    for (const auto& [letter, dir] : o.drives) dos::MapDrive(letter, dir);
}

// The keys of --keys and --keys-file, in their order, after those of the
// set-up script; each file's text is freed once parsed. False, with the
// message on standard error, when one cannot be read or parsed.
bool ParseKeyScripts(Options& o, std::string& error) {
    auto& s = State();
    const std::size_t setUpBytes = s.script.BytesLeft();
    std::string text;
    for (auto& part : o.keyParts) {
        if (!part.file) {
            text += part.text;
            std::string().swap(part.text);
        } else if (!ReadKeyScriptFile(part.text, text, error)) {
            std::cerr << "vespra: cannot read key script " << EscapeControlBytes(part.text) << ": " << error << "\n";
            return false;
        }
    }
    if (!ParseKeyScript(text, s.script, error)) {
        std::cerr << "vespra: key script: " << error << "\n";
        return false;
    }
    s.keysAfterSetUp = s.script.BytesLeft() - setUpBytes;
    return true;
}

// A signal that came while the key scripts were read or parsed: the
// transcript asked for holds the END line naming it, the exit code is 128 + n.
int EndBeforeTheRun(const Options& o, const ProgramEnd& end) {
    State().script.clear();
    std::string error;
    if (!o.transcript.empty() && (!OpenTranscript(o.transcript, error) || !FinishTranscript(EndKind::Signal, error)))
        std::cerr << "vespra: could not write the transcript " << o.transcript << ": " << error << "\n";
    FinishStandardOutput();
    return end.exitCode;
}

// A set-up script that cannot be used, when nobody may see standard error
// (no terminal there: a start from the desktop's launcher): the message
// stays in the window, on the text screen, until a key is pressed or the
// window is closed, as a fatal error's does. The exit code is 2, or the
// signal's when one ends the wait.
int ShowSetUpErrorInWindow(const std::string& message) {
    auto& s = State();
    if (s.headless || isatty(STDERR_FILENO)) return 2;
    s.realStart = MonotonicSeconds();
    OpenWindow();
    if (!s.windowOpen) return 2;
    textscreen::WriteLn("vespra: " + message);
    s.showTextScreen = true;
    int code = 2;
    try {
        bios::ReadKey();
    } catch (const ProgramEnd& end) {
        if (end.kind == EndKind::Signal) code = end.exitCode;  // else the window was closed
    }
    s.backend->Close();
    s.windowOpen = false;
    FinishStandardOutput();
    return code;
}

// A batch run: no window, no keys, no screen to record; only the drives and
// standard output.
int RunBatch(const Options& o, BatchEntry batch) {
    if (!batch) {
        std::cerr << "vespra: --batch is not available\n";
        return 2;
    }
    if (o.haveKeys || !o.screenshot.empty() || !o.transcript.empty() || !o.tail.empty()) {
        std::cerr << "vespra: --batch opens no screen: it takes no --keys, --screenshot, --transcript"
                     " or device options\n";
        return 2;
    }
    State().headless = true;
    // Nothing waits for a key here, so SIGTERM, SIGINT and SIGHUP get their
    // default back and end the run at once, with nothing more written; one
    // that came while the options were read does so now. So does SIGPIPE:
    // when the reader of the answers goes away, the run ends at the next
    // write, silently, as a filter in a pipeline does.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGPIPE, &byDefault, nullptr);
    for (int signal : EndingSignals) sigaction(signal, &byDefault, nullptr);
    if (PendingSignal != 0) raise(PendingSignal);
    MapDrives(o);
    int code = 0;
    try {
        code = batch(o.batchWords);
    } catch (const ProgramEnd& end) {
        code = end.exitCode;
    }
    if (!FinishStandardOutput() && code == 0) code = dos::IoWriteError;
    return code;
}

}  // namespace

int Run(int argc, char** argv, ProgramEntry entry, BatchEntry batch) {
    // The ending signals are answered before any input file is opened or
    // parsed: one that comes while a large key script is read or parsed ends
    // the run as anywhere else.
    InstallSignalHandlers();
    Options o;
    switch (ParseOptions(argc, argv, o)) {
    case ParseResult::Go: break;
    case ParseResult::Done: return FinishStandardOutput() ? 0 : dos::IoWriteError;
    case ParseResult::Error: return 2;
    }
    if (o.batch) return RunBatch(o, batch);

    auto& s = State();
    s.headless = o.headless;
    std::string error;
    s.script.clear();
    s.liveStart = o.live;
    s.haveSetUpDisks = false;
    try {
        if (o.live && !PlayUserSetUp(error)) {
            std::cerr << "vespra: " << error << "\n";
            return ShowSetUpErrorInWindow(error);
        }
        if (!ParseKeyScripts(o, error)) return 2;
    } catch (const ProgramEnd& end) {
        return EndBeforeTheRun(o, end);
    }
    if (!o.transcript.empty() && !OpenTranscript(o.transcript, error)) {
        std::cerr << "vespra: could not write the transcript " << o.transcript << ": " << error << "\n";
        return dos::IoWriteError;
    }
    // The time of day and the date are taken from one reading of the host's clock.
    const std::time_t now = std::time(nullptr);
    s.clockStart = o.haveClock ? o.clock : static_cast<long>(now % 86400);
    s.dateStart = o.haveDate ? o.date : static_cast<long>(now / 86400);
    s.realStart = MonotonicSeconds();
    s.screenshotPath = o.screenshot;
    kit::SetTextHook(&RecordGraphicsText);

    MapDrives(o);

    std::string tail;
    for (const auto& part : o.tail) {
        if (!tail.empty()) tail += ' ';
        tail += part;
    }

    static const bool atExitSet = std::atexit(&FinishOutputsAtExit) == 0;
    (void)atExitSet;
    RunActive = true;
    int code = 0;
    EndKind kind = EndKind::Quit;
    try {
        OpenWindow();  // the console is made ready: the text screen shows in the window when there is one
        code = entry(tail);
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
    auto& s = host::State();
    if (s.headless) return 0;
    host::OpenWindow();
    if (s.windowOpen) return 0;
    std::cerr << "vespra: no display could be opened (" << s.windowFailure
              << "); run with --headless to work without a window\n";
    return -1;
}

}  // namespace kit
