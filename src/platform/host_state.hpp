// Shared state of the platform layer's own parts (not for the program).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.hpp"
#include "platform/host.hpp"
#include "platform/keyscript.hpp"

namespace host {

// The window backend: shows the framebuffer, turns key events into bytes.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool Open(std::string& why) = 0;  // false, and why, when no display can be opened
    virtual void Present() = 0;               // shows the framebuffer if it changed
    virtual void Pump(int timeoutMs) = 0;     // waits up to timeoutMs for events
    virtual void Close() = 0;
};

// The host's services, each with its own state, reached through its
// accessor and owned by the file that defines it.

// The window (host.cpp): whether there is one, and the backend that shows it.
// Headless, keys come from the key script alone and the clock is virtual.
struct WindowState {
    bool headless = false;
    bool windowTried = false;
    bool windowOpen = false;
    std::string windowFailure;            // why no window could be opened, for the hint
    bool showTextScreen = false;          // the window shows the text screen even while graphics are on
    int firstWidth = 0, firstHeight = 0;  // the window's size when it opens (0: the default)
    Backend* backend = nullptr;
};
WindowState& Window();

// The whole-window picture (canvas.cpp): the painter the program set, the
// picture's size and, headless, its pixels.
struct PictureState {
    canvas::Painter painter = nullptr;
    bool repaintWanted = false;  // Repaint (or Show) since the last painting
    // Headless: the size --size gave (0: none, and nothing is ever painted).
    // In the window: the size the window last painted it at (0: not shown).
    int width = 0, height = 0;
    std::vector<canvas::Rgb> pixels;  // headless: the picture itself
    bool reportPaints = false;        // --report-paints: each painting on standard error
    bool quiet = false;               // a painting for a screenshot: its texts go to no transcript
};
PictureState& Picture();
// The run begins: headless, the picture gets the size given (0 x 0: none)
// and is painted at once when a painter is already set.
void StartPicture(bool headless, int width, int height, bool reportPaints);
// Calls the painter for the whole target.
void PaintPicture(const canvas::Target& target);
// --report-paints: "painted WxH in N.N ms", and when the painting followed a
// change of the window's size, the time since that change (else < 0).
void ReportPaint(int width, int height, double paintSeconds, double sinceResizeSeconds);
// The picture for a screenshot, when the picture is what is shown (headless:
// its pixels; in the window: painted afresh at the size last shown). False
// when the kit's screens are shown.
bool PictureForScreenshot(int& width, int& height, std::vector<std::uint32_t>& pixels);

// The keyboard (bios.cpp): the key script and the bytes typed.
struct KeyboardState {
    KeyQueue script;               // the keys of the script still to come
    bool scriptArmed = false;      // the next scripted key counts as pressed
    bool scriptEmptySeen = false;  // the program was told "no key" once after the script ran out
    std::deque<char> waiting;      // bytes ready to be read
};
KeyboardState& Keyboard();

// The clock (dos.cpp): the time of day and the date at the start, and the
// seconds passed since.
struct ClockState {
    long clockStart = 0;      // seconds since midnight at the start
    long dateStart = 0;       // the UTC date at the start, days since 1 January 1970
    long virtualElapsed = 0;  // headless: seconds passed by <wait N>
    double realStart = 0;     // window: monotonic seconds at the start
};
ClockState& Clock();

// The transcript (transcript.cpp): the file's name, and the lines tests keep.
struct TranscriptState {
    std::string transcriptPath;
    std::vector<std::string> transcript;  // tests: lines kept in memory while transcriptWanted
    bool transcriptWanted = false;
};
TranscriptState& Transcript();

// The screenshots (png_writer.cpp): the one taken at the end, and the number
// PrtSc counts on from.
struct ScreenshotState {
    std::string screenshotPath;
    int screenshotCounter = 0;
};
ScreenshotState& Screenshots();

// The text screen as the window shows it: 80 x 25 character cells, the
// cursor counted from 1, and a version bumped on every change.
constexpr int TextColumns = 80, TextRows = 25;
constexpr int TextCellWidth = 8, TextCellHeight = 16;
constexpr int TextPixelWidth = TextColumns * TextCellWidth, TextPixelHeight = TextRows * TextCellHeight;
struct TextScreen {
    std::array<unsigned char, TextColumns * TextRows> cells{};  // blank is ' '
    int column = 1, row = 1;
    std::uint64_t version = 0;
};
const TextScreen& CurrentTextScreen();

// The text screen in pixels, 640 x 400, 0xRRGGBB each, row by row; the
// cursor (an underline in its cell) is drawn when `cursor` is true.
std::vector<std::uint32_t> RenderTextScreen(bool cursor);
// The same picture in parts, for a window that redraws only what changed:
// the text rows first..last (counted from 0) drawn again into `px` without
// the cursor (a picture of another size is made 640 x 400 first), the cell
// the cursor stands in (counted from 0, -1 when it stands past the screen),
// and the cursor drawn into a cell.
void RenderTextRows(std::vector<std::uint32_t>& px, int first, int last);
int TextCursorCell();
void DrawTextCursor(std::vector<std::uint32_t>& px, int cell);

// An RGB image, 0xRRGGBB pixels row by row, written as a PNG. A file is
// written under a temporary name beside it and renamed when whole, so a
// failure leaves nothing; a device or pipe named is written into directly.
bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels,
                 std::string& error);

// Opens the window when one can be opened (not headless); called once
// before the program starts. The reason of a failure is kept for the hint.
void OpenWindow();
// What PrtSc in the window saves: the screen the window shows.
bool WriteShownScreen(const std::string& path, std::string& error);
// Whether the window shows the text screen now.
bool TextScreenShown();

Backend* MakeSdlBackend();
// Whether an X protocol error ends the run, as the X library's own handler
// would end it: every error does, except BadWindow about a window that is
// not the program's open window (`ownWindow`, 0 when none is open). Such an
// error is reported and the run goes on.
bool XErrorEndsRun(int errorCode, unsigned long window, unsigned long ownWindow);
bool WritePng(const std::string& path, std::string& error);  // the framebuffer, RGB
// The framebuffer in RGB and its size; empty when graphics were never started.
std::vector<std::uint32_t> FramebufferRgb(int& width, int& height);
// PrtSc: the screen on show into the first free vespra-NNN.png of `dir`,
// counting on from the last one saved. A name already taken, also by a
// symbolic link (dangling or not), is skipped, never written through; a
// failed write leaves no file. `name` is the file tried (empty when none).
bool SaveNumberedScreenshot(const std::string& dir, std::string& name, std::string& error);
double MonotonicSeconds();
bool IsDirectory(const std::string& path);

[[noreturn]] void End(int exitCode, EndKind kind);

// Ends the run (through End) when SIGTERM, SIGINT or SIGHUP has arrived since
// the run started: the transcript gets its END line naming the signal and the
// exit code is 128 + the signal's number. Cheap; called wherever the program
// waits or polls (the key poll, the window's wait after every wake-up).
void CheckSignal();
// The signal that ended the run (0: none), for the transcript's END line.
int EndSignal();

// One line of standard input, without its line break; false at the end of
// the input. A signal while it waits ends the run as CheckSignal does.
bool ReadInputLine(std::string& line);

// The transcript file: opened before the run, written line by line, and
// finished with the END line. Both report a failure in `error`.
bool OpenTranscript(const std::string& path, std::string& error);
bool FinishTranscript(EndKind kind, std::string& error);

}  // namespace host
