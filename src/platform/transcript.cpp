// The transcript: every text put on a screen, one line each, written to its
// file as the run goes, so a long session costs no memory. A write that fails
// is remembered by the stream and reported when the transcript is finished.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/host_state.hpp"

namespace host {
namespace {

const char* EndWord(EndKind kind) {
    switch (kind) {
    case EndKind::Quit: return "quit";
    case EndKind::Keys: return "keys";
    case EndKind::Fatal: return "fatal";
    }
    return "fatal";
}

int FirstError = 0;  // errno of the first write that failed

void WriteLine(std::FILE* f, std::string_view line) {
    if (std::ferror(f)) return;  // failed once: the end reports it
    if (std::fwrite(line.data(), 1, line.size(), f) != line.size() || std::fputc('\n', f) == EOF)
        FirstError = errno;
}

}  // namespace

void TranscriptLine(const std::string& line) {
    auto& s = State();
    if (s.transcriptFile) WriteLine(s.transcriptFile, line);
    if (s.transcriptWanted) s.transcript.push_back(line);
}

bool OpenTranscript(const std::string& path, std::string& error) {
    auto& s = State();
    FirstError = 0;
    s.transcriptFile = std::fopen(path.c_str(), "wb");
    if (!s.transcriptFile) {
        error = std::strerror(errno);
        return false;
    }
    s.transcriptPath = path;
    return true;
}

bool FinishTranscript(EndKind kind, std::string& error) {
    auto& s = State();
    std::FILE* f = s.transcriptFile;
    if (!f) return true;
    s.transcriptFile = nullptr;
    WriteLine(f, std::string("END ") + EndWord(kind));
    bool ok = !std::ferror(f);
    if (ok && std::fflush(f) != 0) {
        ok = false;
        FirstError = errno;
    }
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        FirstError = errno;
    }
    if (!ok) error = FirstError ? std::strerror(FirstError) : "write failed";
    return ok;
}

}  // namespace host
