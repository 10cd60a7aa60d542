// Answers for scripts from outside: the README's examples print what they
// show, a refused request prints nothing on standard output and ends with 2,
// and --batch keeps the device options of the command tail as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/fixtures.hpp"
#include "support/run_program.hpp"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;

using BatchRun = testing_support::RunResult;

// The binary with the arguments and the text on its standard input.
BatchRun RunBatch(const std::vector<std::string>& args, const std::string& input = "") {
    TempDir dir("batch");
    std::vector<std::string> argv{VESPRA_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    return testing_support::RunProcess(argv, dir, input);
}

// Words as the shell splits a simple command line: blanks, and '...' quoting.
std::vector<std::string> ShellWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : line) {
        if (quoted) {
            if (c == '\'') quoted = false;
            else word += c;
        } else if (c == '\'') {
            quoted = inWord = true;
        } else if (c == ' ') {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

struct Example {
    std::string command;
    std::vector<std::string> args;
    std::string input;  // what a printf in front of a pipe writes
    std::string shown;  // the lines under the command
};

// The examples of the README's section on answers for scripts: each "$ "
// line of its console block, and the lines up to the next one.
std::vector<Example> ReadmeExamples() {
    std::istringstream readme(ReadFile(std::string(VESPRA_SOURCE_DIR) + "/README.md"));
    std::vector<Example> examples;
    std::string line;
    bool section = false, block = false;
    while (std::getline(readme, line)) {
        if (line.rfind("## ", 0) == 0) section = line == "## Answers for scripts";
        if (!section) continue;
        if (line == "```console") {
            block = true;
            continue;
        }
        if (line == "```") block = false;
        if (!block) continue;
        if (line.rfind("$ ", 0) == 0) {
            Example e;
            e.command = line.substr(2);
            std::string rest = e.command;
            if (rest.rfind("printf '", 0) == 0) {
                const std::size_t end = rest.find("' | ");
                const std::string format = rest.substr(8, end - 8);
                for (std::size_t i = 0; i < format.size(); ++i) {
                    if (format[i] == '\\' && i + 1 < format.size() && format[i + 1] == 'n') {
                        e.input += '\n';
                        ++i;
                    } else {
                        e.input += format[i];
                    }
                }
                rest = rest.substr(end + 4);
            }
            std::vector<std::string> words = ShellWords(rest);
            if (!words.empty() && words[0] == "vespra") e.args.assign(words.begin() + 1, words.end());
            examples.push_back(e);
        } else if (!examples.empty()) {
            examples.back().shown += line + "\n";
        }
    }
    return examples;
}

TEST(BatchExamples, ReadmePrintsWhatItShows) {
    const std::vector<Example> examples = ReadmeExamples();
    ASSERT_GE(examples.size(), 6u);
    for (const Example& e : examples) {
        SCOPED_TRACE(e.command);
        ASSERT_FALSE(e.args.empty());
        const BatchRun r = RunBatch(e.args, e.input);
        // A refusal's message is on standard error, with nothing on standard output.
        if (r.exitCode == 0) {
            EXPECT_EQ(r.out, e.shown);
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(r.exitCode, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err, e.shown);
        }
    }
}

// Refusals from outside: exit 2, standard output empty, the argument named.
TEST(BatchExamples, RefusalsEndWithTwoAndPrintNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string input;
        const char* says;
    };
    const Case cases[] = {
        {{"--batch", "sun", "95N,0", "1", "1"}, "", "PLACE \"95N,0\""},
        {{"--batch", "--format", "xml", "star", "G"}, "", "--format \"xml\""},
        {{"--batch", "-"}, "path G JA\nmuf G JA 3 21 300\n", "line 2: muf: SOLAR \"300\""},
        {{"--batch"}, "", "one of sun, muf, path or star"},
        {{"--screenshot", "x.png", "--batch", "star", "G"}, "", "--batch opens no screen"},
        {{"/H", "--batch", "star", "G"}, "", "--batch opens no screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        const BatchRun r = RunBatch(c.args, c.input);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

// A request's words after --batch never reach the command tail, and a word
// before it that is no option stays a device option as before: a headless
// run with /C:2 still starts the four-colour 320 screen.
TEST(BatchExamples, TheCommandTailIsAsBefore) {
    const BatchRun r = RunBatch({"--batch", "star", "/H"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("KEY \"/H\""), std::string::npos) << r.err;
    const BatchRun tail = RunBatch({"--headless", "--keys", "<Enter><Enter>", "sun", "/C:2"});
    EXPECT_EQ(tail.exitCode, 0) << tail.err;
}

// A signal while the bulk input is still coming ends the run at once, by the
// signal, with nothing answered: the lines read so far are not taken for the
// whole input.
TEST(BatchExamples, ASignalWhileReadingEndsTheRunWithNothingAnswered) {
    TempDir dir("batch-signal");
    int input[2];
    ASSERT_EQ(pipe(input), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(input[1]);
        const int out = open((dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(input[0], 0);
        dup2(out, 1);
        alarm(60);
        execl(VESPRA_BINARY, VESPRA_BINARY, "--batch", "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    const std::string lines = "sun 0,0 3 21\nsun 0,0 3 22\n";
    ASSERT_EQ(write(input[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
    usleep(300 * 1000);  // the lines are read; the program waits for more
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    close(input[1]);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    EXPECT_EQ(code, 128 + SIGTERM);
    EXPECT_EQ(ReadFile(dir / "stdout"), "");
}

}  // namespace
