// The launch: the command line, the live start and the batch run, above
// every part of the program. It reads the options, decides what kind of run
// they ask for, and hands the program or the batch run to the host. Only
// main.cpp (and the tests) include it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/keyscript.hpp"
#include "shell/shell.hpp"

namespace vespra::launch {

// The whole program: the options, then a run with a screen, or a batch run
// with --batch. Returns the exit code.
int Main(int argc, char** argv);

// The options, parsed from the command line.
struct Options {
    bool headless = false;
    bool live = false;
    bool haveClock = false;
    long clock = 0;
    bool haveDate = false;
    long date = 0;  // --date: days since 1 January 1970
    // The key script, in the order of the options: a --keys text, or the
    // path of a --keys-file (read once every option has been checked).
    struct KeyPart {
        bool file = false;
        std::string text;
    };
    std::vector<KeyPart> keyParts;
    bool haveKeys = false;
    std::vector<std::pair<char, std::string>> drives;
    std::string screenshot, transcript;
    bool haveSize = false;  // --size WxH: the whole-window picture's size headless, the window's first size
    int width = 0, height = 0;
    bool reportPaints = false;  // --report-paints: each painting of the picture on standard error
    bool haveSettings = false;  // --settings FILE: the settings file, instead of the default one
    std::string settingsFile;
    std::vector<std::string> tail;  // the rest: the DOS command tail, word by word
    bool batch = false;             // --batch: the words after it are the batch run's own
    std::vector<std::string> batchWords;
};

enum class ParseResult { Go, Done, Error };  // Done: --help or --version was answered
ParseResult ParseOptions(int argc, char** argv, Options& o);

// WxH, each a whole number of digits alone, from 320 x 200 to 7680 x 4320:
// the size --size takes. False for anything else.
bool ParseSize(const std::string& text, int& width, int& height);

// What --help prints; its batch requests are the batch run's own list.
std::string Usage();

// The path of the user's set-up script: $XDG_CONFIG_HOME/vespra/setup.keys,
// or ~/.config/vespra/setup.keys when XDG_CONFIG_HOME is unset, empty or
// not an absolute path; empty when neither is known.
std::string SetUpScriptPath();

// The set-up script of --live, read and parsed onto `keys`, which it
// begins. When it begins with the two disk answers (each nothing or one
// drive letter A to I, any case, then Enter), they go to `live` instead and
// those keys are not typed. No file is no set-up; a file that cannot be read
// or parsed, or that is not a regular file, is an error (a pipe is never
// waited on).
bool PlayUserSetUp(host::KeyQueue& keys, LiveStart& live, std::string& error);

}  // namespace vespra::launch
