// The host: what the program's DOS-era world sits on. Options, the run and
// its end, the transcript and the screenshot.
#pragma once

#include <string>
#include <vector>

namespace host {

// How a run ended; the last transcript line says which. Signal: SIGTERM,
// SIGINT or SIGHUP arrived (the exit code is 128 + its number); Lost: the
// window's display went away under the program.
enum class EndKind { Quit, Keys, Fatal, Signal, Lost };

// Thrown by Halt to end the program from anywhere; caught by Run.
struct ProgramEnd {
    int exitCode;
    EndKind kind;
};

// Ends the program with an exit code (0 ordinary, anything else a failure).
[[noreturn]] void Halt(int exitCode);

// Parses the host options, removes them, and runs the program with the rest
// of the arguments joined into a DOS command tail. Returns the exit code.
// With --batch, the batch entry gets the words after it instead: no window
// opens and no key script, transcript or screenshot is taken.
using ProgramEntry = int (*)(const std::string& commandTail);
using BatchEntry = int (*)(const std::vector<std::string>& words);
int Run(int argc, char** argv, ProgramEntry entry, BatchEntry batch = nullptr);

// The live start (--live): the program starts straight into the live
// display of today, after the user's set-up script (setup.keys in the
// user's configuration directory), whose keys are typed before those of
// --keys.
bool LiveStart();
// The set-up script's answers to the two disk questions, when it began with
// them: each a drive letter (A to I, any case) or nothing, then Enter. Those
// keys are not typed. False when it did not begin so, or there is none.
bool SetUpDiskAnswers(std::string& dataDisk, std::string& colourDisk);
// Whether every key of the set-up script has been read (true without one).
bool SetUpPlayed();
// The path of the user's set-up script: $XDG_CONFIG_HOME/vespra/setup.keys,
// or ~/.config/vespra/setup.keys when XDG_CONFIG_HOME is unset, empty or
// not an absolute path; empty when neither is known.
std::string SetUpScriptPath();

// One line of the transcript (when one was asked for), written as it comes.
// A control byte in it is written as \xNN (two capital hex digits) and a
// backslash as \\, so every line in the file is one line of text.
void TranscriptLine(const std::string& line);
// Whether TranscriptLine keeps anything: without a transcript a caller need
// not put the line together at all.
bool TranscriptWanted();

}  // namespace host
