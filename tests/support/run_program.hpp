// Runs the vespra binary as a user would, headless, and collects what it left.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/fixtures.hpp"

namespace testing_support {

// The keys that bring a run to the Main Menu, then `keys` typed there: Enter
// answers both start-up questions (the data and colour files on drive A) and
// a key passes the title screen.
inline std::string AtMainMenu(const std::string& keys = "") { return "<Enter><Enter>x" + keys; }

struct RunResult {
    int exitCode = -1;
    std::string out;         // standard output
    std::string err;         // standard error
    std::string transcript;  // empty when none was written
    std::string screenshot;  // the PNG file's bytes; empty when none was written
};

// Runs the command line argv with the text `input` on its standard input
// (none: /dev/null) and keeps its exit code, standard output and standard
// error in the RunResult. Its files are made in `dir`. Extra environment
// entries are NAME=VALUE.
inline RunResult RunProcess(std::vector<std::string> argv, const std::filesystem::path& dir,
                            const std::string& input = "", const std::vector<std::string>& environment = {}) {
    if (!input.empty()) WriteFile(dir / "stdin", std::vector<unsigned char>(input.begin(), input.end()));
    const pid_t pid = fork();
    if (pid == 0) {
        int in = open(input.empty() ? "/dev/null" : (dir / "stdin").c_str(), O_RDONLY);
        int out = open((dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        for (const auto& e : environment) putenv(const_cast<char*>(e.c_str()));
        // A run that hangs is ended by SIGALRM (exit code 128 + 14) instead of
        // holding the test suite for ever.
        alarm(120);
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    RunResult r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadFile(dir / "stdout");
    r.err = ReadFile(dir / "stderr");
    return r;
}

// Runs the program with the arguments, asking for a transcript and a
// screenshot in a fresh directory that is gone again when this returns.
// Extra environment entries are NAME=VALUE.
inline RunResult RunProgram(const std::vector<std::string>& args, const std::string& name,
                            const std::vector<std::string>& environment = {}) {
    TempDir dir("run-" + name);
    std::vector<std::string> argv{VESPRA_BINARY, "--transcript", (dir / "transcript.txt").string(), "--screenshot",
                                  (dir / "screen.png").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    RunResult r = RunProcess(argv, dir, "", environment);
    r.transcript = ReadFile(dir / "transcript.txt");
    r.screenshot = ReadFile(dir / "screen.png");
    return r;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

inline bool HasLine(const std::string& transcript, const std::string& line) {
    for (const auto& l : Lines(transcript))
        if (l == line) return true;
    return false;
}

// How many lines of the transcript are the line: how many times a text was
// drawn at one place ("G 320 35 Main Menu").
inline int TimesDrawn(const std::string& transcript, const std::string& line) {
    int n = 0;
    for (const auto& l : Lines(transcript)) n += l == line;
    return n;
}

}  // namespace testing_support
