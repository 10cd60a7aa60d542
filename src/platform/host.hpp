// The host: what the program's DOS-era world sits on. The run and its end,
// the signals, the transcript and the screenshot; the window, keyboard and
// clock behind them. What the command line asks for is decided above.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keyscript.hpp"

namespace host {

// How a run ended; the last transcript line says which. Signal: SIGTERM,
// SIGINT or SIGHUP arrived (the exit code is 128 + its number); Lost: the
// window's display went away under the program.
enum class EndKind { Quit, Keys, Fatal, Signal, Lost };

// Thrown by Halt to end the program from anywhere; caught where the run began.
struct ProgramEnd {
    int exitCode;
    EndKind kind;
};

// Ends the program with an exit code (0 ordinary, anything else a failure).
[[noreturn]] void Halt(int exitCode);

// The ending signals (SIGTERM, SIGINT, SIGHUP) are watched from here on: a
// handler notes the first, and the run ends where the program next looks
// (a key poll, a wait), with the exit code 128 + its number. SIGPIPE is
// ignored, so a broken pipe on standard output is a failed write, reported
// at the end. Installed before any input file is opened or parsed.
void WatchEndingSignals();

// What a run with a screen is given: whether it has a window, the key
// script, the DOS clock's start (none: the host's clock, read once for both),
// the outputs asked for and the drives.
struct RunSettings {
    bool headless = false;
    KeyQueue keys;
    std::optional<long> clock;  // seconds since midnight (UTC)
    std::optional<long> date;   // days since 1 January 1970
    std::string transcript, screenshot;
    std::vector<std::pair<char, std::string>> drives;  // letter A to I, directory
    // --size: headless, the whole-window picture's size (none: it is never
    // shown); in a window, the window's first size. 0 x 0: not given.
    int width = 0, height = 0;
    bool reportPaints = false;  // each painting of the picture on standard error
};
// Runs the program with a screen: opens the transcript (exit code 101, and
// nothing run, when it cannot be written), maps the drives, opens the window
// unless headless, and calls `program`. A Halt, a signal or a lost display
// ends it too; then the screenshot is written and the transcript finished.
// Returns the exit code.
int RunWithScreen(RunSettings settings, const std::function<int()>& program);

// Runs `program` with no screen at all: no window, no keys, no transcript.
// The ending signals and SIGPIPE get their default back, so any of them ends
// the run at once, with nothing more written (one that came before does so
// now); the drives are mapped, and the DOS clock starts as RunWithScreen's
// does (none: the host's clock). Exit code 101 when standard output could not
// be written and the program had nothing else to say.
int RunWithoutScreen(const std::vector<std::pair<char, std::string>>& drives, std::optional<long> clock,
                     std::optional<long> date, const std::function<int()>& program);

// A run that an ending signal stopped before it began (while its key scripts
// were read): the transcript, when one was asked for, holds only the END line
// naming the signal. Returns the exit code, 128 + n.
int EndBeforeTheRun(const std::string& transcript, const ProgramEnd& end);

// Shows a line on the text screen of a window until a key is pressed or the
// window is closed: for a message that nobody may see on standard error.
// Returns `exitCode`, or the signal's when one ends the wait; at once, when
// no window can be opened.
int ShowInWindowUntilKey(const std::string& line, int exitCode);

// The keyboard: whether every key typed has been read and at most
// `bytesLeft` bytes of the key script are still to come.
bool ScriptLeftAtMost(std::size_t bytesLeft);

// Flushes standard output; the reason of the first failure is kept for the
// report at the end of the run.
void FlushStandardOutput();
// Writes a text to standard output, keeping the reason when the write fails
// (a text longer than stdio's buffer is written, and fails, before a flush).
void WriteStandardOutput(std::string_view text);
// Whether everything written to standard output got there; a failure is
// reported on standard error, as the GNU tools do.
bool FinishStandardOutput();

// The text with each control byte (0x00 to 0x1F, 0x7F) as \xNN and a
// backslash as \\: what the transcript writes, and what a message on
// standard error shows of a text the user gave.
std::string EscapeControlBytes(std::string_view text);

// One line of the transcript (when one was asked for), written as it comes.
// A control byte in it is written as \xNN (two capital hex digits) and a
// backslash as \\, so every line in the file is one line of text.
void TranscriptLine(const std::string& line);
// Whether TranscriptLine keeps anything: without a transcript a caller need
// not put the line together at all.
bool TranscriptWanted();

}  // namespace host
