// The transcript: every text put on a screen, one line each, written to its
// file as the run goes, so a long session costs no memory. A write that fails
// is remembered by the stream and reported when the transcript is finished.
// Lines are whole: the run ends (also on a signal) by finishing the file.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/host_state.hpp"

namespace host {
namespace {

const char* SignalName(int signal) {
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGINT: return "SIGINT";
    case SIGHUP: return "SIGHUP";
    }
    return "SIGNAL";
}

std::string EndWord(EndKind kind) {
    switch (kind) {
    case EndKind::Quit: return "quit";
    case EndKind::Keys: return "keys";
    case EndKind::Fatal: return "fatal";
    case EndKind::Signal: return std::string("signal ") + SignalName(EndSignal());
    case EndKind::Lost: return "display lost";
    }
    return "fatal";
}

int FirstError = 0;  // errno of the first write that failed

void WriteLine(std::FILE* f, std::string_view line) {
    if (std::ferror(f)) return;  // failed once: the end reports it
    if (std::fwrite(line.data(), 1, line.size(), f) != line.size() || std::fputc('\n', f) == EOF) FirstError = errno;
}

// Control bytes and the backslash need a visible form: a text holding a line
// break must not be able to start a line of its own.
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '\\'; }

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!NeedsEscape(c)) {
            out += ch;
        } else if (c == '\\') {
            out += "\\\\";
        } else {
            static constexpr char Hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += Hex[c >> 4];
            out += Hex[c & 0xF];
        }
    }
    return out;
}

}  // namespace

void TranscriptLine(const std::string& line) {
    auto& s = State();
    if (!s.transcriptFile && !s.transcriptWanted) return;
    const bool plain =
        std::none_of(line.begin(), line.end(), [](char c) { return NeedsEscape(static_cast<unsigned char>(c)); });
    const std::string escaped = plain ? std::string() : Escaped(line);
    const std::string& written = plain ? line : escaped;
    if (s.transcriptFile) WriteLine(s.transcriptFile, written);
    if (s.transcriptWanted) s.transcript.push_back(written);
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
