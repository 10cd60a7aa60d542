// Answers for scripts from outside: the README's examples print what they
// show, a refused request prints nothing on standard output and ends with 2,
// and --batch keeps the device options of the command tail as they were.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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
        {{"--batch", "sun", "G", "1", "1", "--format", "json"}, "", "\"--format\" stands after the request's words"},
        {{"--batch"}, "", "one of sun, muf, path, path-points, zone, sky-sun, moon, eme, greyline or star"},
        {{"--screenshot", "x.png", "--batch", "star", "G"}, "", "--batch opens no screen"},
        {{"/H", "--batch", "star", "G"}, "", "--batch opens no screen"},
        {{"--settings", "mine", "--batch", "star", "G"}, "", "--batch opens no screen"},
        {{"--size", "800x480", "--batch", "star", "G"}, "", "--batch opens no screen"},
        {{"--report-paints", "--batch", "star", "G"}, "", "--batch opens no screen"},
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
    const BatchRun r = RunBatch({"--batch", "sun", "0,0", "/H", "1"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("MONTH \"/H\""), std::string::npos) << r.err;
    const BatchRun tail = RunBatch({"--headless", "--keys", "<Enter><Enter>", "sun", "/C:2"});
    EXPECT_EQ(tail.exitCode, 0) << tail.err;
}

// The program started with its standard input and output on pipes of the
// test, standard error to a file.
struct Coprocess {
    pid_t pid = -1;
    int toProgram = -1;    // its standard input
    int fromProgram = -1;  // its standard output
};

Coprocess StartBatch(const std::vector<std::string>& args, const std::filesystem::path& errFile) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in[0], 0);
        dup2(out[1], 1);
        dup2(err, 2);
        close(in[0]);
        close(in[1]);
        close(out[0]);
        close(out[1]);
        alarm(60);
        std::vector<char*> argv{const_cast<char*>(VESPRA_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(VESPRA_BINARY, argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    return {pid, in[1], out[0]};
}

// The exit code, or 128 + n for a death by signal n.
int WaitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Reads from the descriptor until `lines` line ends have come, the end, or
// 30 seconds without a byte.
std::string ReadLines(int fd, int lines) {
    std::string text;
    while (std::count(text.begin(), text.end(), '\n') < lines) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 30'000) <= 0) break;
        char buffer[4096];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

void WriteAll(int fd, const std::string& text) {
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// A coprocess: each request written to the pipe gets its answer before the
// next is written, the input still open; a refused line gets its error
// record, and the run goes on.
TEST(BatchStreaming, EachAnswerComesBeforeTheNextRequest) {
    TempDir dir("batch-coprocess");
    const Coprocess p = StartBatch({"--batch", "--format", "json", "-"}, dir / "stderr");
    ASSERT_GT(p.pid, 0);
    WriteAll(p.toProgram, "sun 0,0 3 21\n");
    EXPECT_EQ(ReadLines(p.fromProgram, 1),
              "{\"place\": \"UNIQUE\", \"latitude\": 0, \"longitude\": 0, \"date\": \"MAR 21\", \"zone\": 0, "
              "\"rise_gmt\": \"06:04\", \"set_gmt\": \"18:10\", \"rise_zone\": \"06:04\", \"set_zone\": \"18:10\", "
              "\"reason\": null}\n");
    WriteAll(p.toProgram, "sun 0,0 3 32\n");
    EXPECT_EQ(ReadLines(p.fromProgram, 1).rfind("{\"line\": 2, \"error\": \"sun: DAY \\\"32\\\"", 0), 0u);
    WriteAll(p.toProgram, "path 0,0 0,90E\n");
    EXPECT_EQ(ReadLines(p.fromProgram, 1).rfind("{\"transmitter\": \"UNIQUE\"", 0), 0u);
    close(p.toProgram);
    EXPECT_EQ(ReadLines(p.fromProgram, 1), "");
    close(p.fromProgram);
    EXPECT_EQ(WaitFor(p.pid), 2);  // a line was refused
    EXPECT_NE(ReadFile(dir / "stderr").find("line 2: sun: DAY \"32\""), std::string::npos);
}

// The process's state letter in /proc/PID/stat (R running, S sleeping, ...).
char ProcessState(pid_t pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t name = stat.rfind(')');
    return name == std::string::npos || name + 2 >= stat.size() ? '?' : stat[name + 2];
}

// Bytes written to the pipe and not yet read from it.
int Unread(int fd) {
    int n = -1;
    return ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
}

// A signal while a request is under way ends the run by the signal: the
// answers before it stand, and the half line it was reading is neither
// answered nor refused, as it would be if the interrupted read passed for the
// end of the input.
TEST(BatchStreaming, ASignalInTheMiddleOfALineEndsTheRunAtOnce) {
    TempDir dir("batch-signal");
    const Coprocess p = StartBatch({"--batch", "--format", "csv", "-"}, dir / "stderr");
    ASSERT_GT(p.pid, 0);
    WriteAll(p.toProgram, "sun 0,0 3 21\n");
    const std::string answered = ReadLines(p.fromProgram, 2);  // the header and the answer
    EXPECT_EQ(answered.rfind("place,latitude,", 0), 0u) << answered;
    EXPECT_NE(answered.find("\nUNIQUE,0,0,MAR 21,"), std::string::npos) << answered;
    WriteAll(p.toProgram, "sun 0,0 3 ");
    // The program has taken the half line and waits for the rest of it.
    bool waiting = false;
    for (int i = 0; i < 3000 && !waiting; ++i) {
        waiting = Unread(p.toProgram) == 0 && ProcessState(p.pid) == 'S';
        if (!waiting) usleep(10'000);
    }
    ASSERT_TRUE(waiting) << "the half line was not read";
    kill(p.pid, SIGTERM);
    EXPECT_EQ(WaitFor(p.pid), 128 + SIGTERM);
    EXPECT_EQ(ReadLines(p.fromProgram, 1), "");
    EXPECT_EQ(ReadFile(dir / "stderr"), "");
    close(p.toProgram);
    close(p.fromProgram);
}

// When the reader of the answers goes away, the run ends at the next write,
// silently by SIGPIPE, instead of answering the rest of a long input.
TEST(BatchStreaming, AReaderThatGoesAwayEndsTheRun) {
    TempDir dir("batch-pipe");
    std::string requests;
    for (int i = 0; i < 100'000; ++i) requests += "sun 10,20 3 21\n";
    testing_support::WriteFile(dir / "requests", std::vector<unsigned char>(requests.begin(), requests.end()));
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        const int in = open((dir / "requests").c_str(), O_RDONLY);
        const int err = open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out[1], 1);
        dup2(err, 2);
        close(out[0]);
        close(out[1]);
        alarm(60);
        execl(VESPRA_BINARY, VESPRA_BINARY, "--batch", "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    EXPECT_EQ(ReadLines(out[0], 1).rfind("place ", 0), 0u);
    close(out[0]);
    EXPECT_EQ(WaitFor(pid), 128 + SIGPIPE);
    EXPECT_EQ(ReadFile(dir / "stderr"), "");
}

// Standard input that cannot be read is an error that names why: a
// directory, a closed descriptor.
TEST(BatchStreaming, AnUnreadableInputIsAnError) {
    TempDir dir("batch-unreadable");
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "a directory");
        const pid_t pid = fork();
        if (pid == 0) {
            const int out = open((dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(err, 2);
            if (closed) {
                close(0);
            } else {
                const int in = open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
                dup2(in, 0);
            }
            alarm(60);
            execl(VESPRA_BINARY, VESPRA_BINARY, "--batch", "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        EXPECT_EQ(WaitFor(pid), 2);
        EXPECT_EQ(ReadFile(dir / "stdout"), "");
        EXPECT_EQ(ReadFile(dir / "stderr"), std::string("vespra: --batch: standard input cannot be read: ") +
                                                (closed ? "Bad file descriptor" : "Is a directory") + "\n");
    }
}

// Standard output that cannot be written (a full disk) is named, with exit
// code 101.
TEST(BatchStreaming, AnUnwritableOutputIsAnError) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    TempDir dir("batch-full");
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open("/dev/full", O_WRONLY);
        const int err = open((dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        alarm(60);
        execl(VESPRA_BINARY, VESPRA_BINARY, "--batch", "path", "0,0", "0,90E", static_cast<char*>(nullptr));
        _exit(127);
    }
    EXPECT_EQ(WaitFor(pid), 101);
    EXPECT_EQ(ReadFile(dir / "stderr"),
              "vespra: --batch: could not write to standard output: No space left on device\n");
}

// Star files that are missing or damaged: a message on standard error,
// nothing on standard output, exit code 1; a run of lines ends there, after
// the answers before it.
TEST(BatchStreaming, MissingOrDamagedStarFilesEndTheRun) {
    TempDir missing("batch-no-stars"), damaged("batch-damaged-stars");
    const std::string data = std::string(VESPRA_SOURCE_DIR) + "/data/";
    std::filesystem::copy_file(data + "RUDEZOD.DAT", damaged / "RUDEZOD.DAT");
    const std::string index = ReadFile(data + "RUDEZOD.NDX");
    testing_support::WriteFile(damaged / "RUDEZOD.NDX", std::vector<unsigned char>(index.begin(), index.begin() + 300));
    struct Case {
        const std::filesystem::path& drive;
        const char* says;
    };
    for (const Case& c :
         {Case{missing, "star: no RUDEZOD.DAT file on the data disk"},
          Case{damaged, "the star files on the data disk cannot be read (TURBO-access I/O error 100)"}}) {
        SCOPED_TRACE(c.says);
        const BatchRun one = RunBatch({"--drive", "A=" + c.drive.string(), "--batch", "star", "JA"});
        EXPECT_EQ(one.exitCode, 1);
        EXPECT_EQ(one.out, "");
        EXPECT_NE(one.err.find(c.says), std::string::npos) << one.err;
        const BatchRun lines = RunBatch({"--drive", "A=" + c.drive.string(), "--batch", "--format", "csv", "-"},
                                        "path 0,0 0,90E\nsun JA 3 21\npath 0,0 0,90E\n");
        EXPECT_EQ(lines.exitCode, 1);
        EXPECT_EQ(lines.out,
                  "transmitter,receiver,bearing_deg,long_path_deg,km,nmi,mi,reason\n"
                  "UNIQUE,UNIQUE,90,270,10000,5400,6214,\n");
        EXPECT_NE(lines.err.find(std::string("line 2: ") + (c.drive == missing ? "sun: no RUDEZOD.DAT" : "the star")),
                  std::string::npos)
            << lines.err;
    }
}

// Every kind of answer, and every refusal, is valid JSON by a strict parser:
// numbers as numbers (the hour 00 is 0), nulls, and strings whatever bytes
// the request held.
TEST(BatchStreaming, JsonIsStrictJson) {
    if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/python3";
    TempDir dir("batch-json");
    const std::string requests =
        "sun 40.7N,74W 1 1 -5\nsun 70N,20E 6 21\nmuf G JA 3 21 150F\nmuf 0,0 0,180 3 21 100\npath G JA\n"
        "path 40N,74W 40S,106E\nmoon G 2027-01-01 12:00\neme G W1AW 2027-01-01\neme G 51.5S,180E 2027-01-01\n"
        "star JA\nstar \"Z\xE9\x01\\\"\nsun \xFF\xFE 1 1\nsun 0,0 13 1\nmoon\n"
        "star \"\xC3\xA9\xF0\x9F\x98\x80\"\n";
    const BatchRun r = RunBatch({"--batch", "--format", "json", "-"}, requests);
    EXPECT_EQ(r.exitCode, 2);
    testing_support::WriteFile(dir / "answers", std::vector<unsigned char>(r.out.begin(), r.out.end()));
    const std::string check =
        "/usr/bin/python3 -c '\n"
        "import json, sys\n"
        "def refuse(name): raise ValueError(name)\n"
        "lines = open(sys.argv[1], \"rb\").read().decode(\"utf-8\").split(\"\\n\")\n"
        "assert lines.pop() == \"\"\n"
        "for line in lines:\n"
        "    record = json.loads(line, strict=True, parse_constant=refuse)\n"
        "    assert isinstance(record, dict)\n"
        "print(len(lines))\n"
        "' " +
        (dir / "answers").string() + " > " + (dir / "count").string();
    ASSERT_EQ(std::system(check.c_str()), 0) << r.out;
    // Two sun records, two MUF tables of 24 hours, two paths, a moon, an EME
    // window and an EME reason, two stars, four refused lines.
    EXPECT_EQ(ReadFile(dir / "count"), "61\n");
    EXPECT_NE(r.out.find("\"hour\": 0, "), std::string::npos);
}

// The grey-line answers through strict parsers: JSON with minutes a number
// and the missing values null, CSV of ten columns, the GMT and local times
// to the minute.
TEST(BatchStreaming, GreyLineAnswersParseStrictly) {
    if (access("/usr/bin/python3", X_OK) != 0) GTEST_SKIP() << "no /usr/bin/python3";
    TempDir dir("batch-greyline");
    const std::string requests =
        "greyline 51.5N,0.1W 40.7N,74W 2026-06-21 astronomical\ngreyline 51.5N,0.1W 51.5N,0.1W 2027-01-15\n"
        "greyline 69.65N,18.96E 51.5N,0.1W 2026-06-21\ngreyline 18.1S,178.4E 21.1S,175.2W 2026-06-21 NAUTICAL\n";
    for (const char* format : {"json", "csv"}) {
        SCOPED_TRACE(format);
        const BatchRun r = RunBatch({"--batch", "--format", format, "-"}, requests);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        testing_support::WriteFile(dir / "answers", std::vector<unsigned char>(r.out.begin(), r.out.end()));
        const std::string check =
            "/usr/bin/python3 -c '\n"
            "import csv, json, re, sys\n"
            "def refuse(name): raise ValueError(name)\n"
            "text = open(sys.argv[1], \"rb\").read().decode(\"utf-8\")\n"
            "fields = [\"from_gmt\", \"to_gmt\", \"minutes\", \"side_1\", \"side_2\", \"from_local_1\",\n"
            "          \"to_local_1\", \"from_local_2\", \"to_local_2\", \"reason\"]\n"
            "if sys.argv[2] == \"json\":\n"
            "    rows = [json.loads(l, strict=True, parse_constant=refuse) for l in text.split(\"\\n\")[:-1]]\n"
            "    assert all(list(r) == fields for r in rows)\n"
            "    none, null = None, None\n"
            "else:\n"
            "    lines = list(csv.reader(text.split(\"\\n\")[:-1], strict=True))\n"
            "    rows = [dict(zip(fields, l)) for l in lines if l != fields]\n"
            "    assert all(len(l) == 10 for l in lines)\n"
            "    none, null = \"--\", \"\"\n"
            "windows = [r for r in rows if r[\"from_gmt\"] != none]\n"
            "for r in windows:\n"
            "    for f in fields[:2] + fields[5:9]:\n"
            "        assert re.fullmatch(r\"\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d\", r[f]), r\n"
            "    assert r[\"side_1\"] in (\"rise\", \"set\") and r[\"side_2\"] in (\"rise\", \"set\"), r\n"
            "    assert int(r[\"minutes\"]) > 0 and r[\"reason\"] == null, r\n"
            "    assert sys.argv[2] == \"csv\" or isinstance(r[\"minutes\"], int), r\n"
            "for r in rows:\n"
            "    if r[\"from_gmt\"] == none: assert r[\"minutes\"] == none and r[\"reason\"], r\n"
            "print(len(windows), len(rows) - len(windows))\n"
            "' " +
            (dir / "answers").string() + " " + format + " > " + (dir / "count").string();
        ASSERT_EQ(std::system(check.c_str()), 0) << r.out;
        // One window, London's two twilights, Tromso's polar day, and the
        // two evenings and mornings either side of the date line.
        EXPECT_EQ(ReadFile(dir / "count"), "5 1\n") << r.out;
    }
}

}  // namespace
