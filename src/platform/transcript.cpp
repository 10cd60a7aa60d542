// The transcript: every text put on a screen, one line each, written to its
// file as the run goes, so a long session costs no memory. A write that fails
// is remembered and reported when the transcript is finished. Lines are
// whole: the run ends (also on a signal) by finishing the file, and a write
// the file takes only in part (a full disk, a size limit) is cut back to its
// last whole line.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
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

// The open transcript. Lines gather in `pending` and go to the file in
// large writes; `whole` counts the bytes of the file, all of them whole lines.
struct TranscriptFile {
    int fd = -1;
    bool regular = false;  // a regular file, which a torn line can be cut from
    std::string pending;
    off_t whole = 0;
    int error = 0;  // errno of the first write that failed; nothing is written after it
};
TranscriptFile Out;

constexpr std::size_t WriteSize = 64 * 1024;

void WritePending() {
    std::size_t done = 0;
    while (done < Out.pending.size() && Out.error == 0) {
        const ssize_t n = ::write(Out.fd, Out.pending.data() + done, Out.pending.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else Out.error = n < 0 ? errno : EIO;
    }
    if (Out.error == 0) {
        Out.whole += static_cast<off_t>(done);
    } else {
        // Only what ends at the last line break of the part written is kept.
        const std::size_t lastBreak = std::string_view(Out.pending).substr(0, done).rfind('\n');
        Out.whole += static_cast<off_t>(lastBreak == std::string_view::npos ? 0 : lastBreak + 1);
        if (Out.regular)
            while (ftruncate(Out.fd, Out.whole) != 0 && errno == EINTR) {}
    }
    Out.pending.clear();
}

void AddLine(std::string_view line) {
    if (Out.error != 0) return;  // failed once: the end reports it
    Out.pending.append(line);
    Out.pending += '\n';
    if (Out.pending.size() >= WriteSize) WritePending();
}

// Control bytes and the backslash need a visible form: a text holding a line
// break must not be able to start a line of its own.
bool NeedsEscape(unsigned char c) { return c < 0x20 || c == 0x7F || c == '\\'; }

}  // namespace

std::string EscapeControlBytes(std::string_view text) {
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

TranscriptState& Transcript() {
    static TranscriptState s;
    return s;
}

bool TranscriptWanted() { return Out.fd >= 0 || Transcript().transcriptWanted; }

void TranscriptLine(const std::string& line) {
    if (!TranscriptWanted()) return;
    auto& s = Transcript();
    const bool plain =
        std::none_of(line.begin(), line.end(), [](char c) { return NeedsEscape(static_cast<unsigned char>(c)); });
    const std::string escaped = plain ? std::string() : EscapeControlBytes(line);
    const std::string& written = plain ? line : escaped;
    if (Out.fd >= 0) AddLine(written);
    if (s.transcriptWanted) s.transcript.push_back(written);
}

bool OpenTranscript(const std::string& path, std::string& error) {
    auto& s = Transcript();
    Out = TranscriptFile{};
    Out.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (Out.fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    Out.regular = fstat(Out.fd, &st) == 0 && S_ISREG(st.st_mode);
    s.transcriptPath = path;
    return true;
}

bool FinishTranscript(EndKind kind, std::string& error) {
    if (Out.fd < 0) return true;
    AddLine(std::string("END ") + EndWord(kind));
    if (Out.error == 0) WritePending();
    if (::close(Out.fd) != 0 && Out.error == 0 && errno != EINTR) Out.error = errno;
    const int failure = Out.error;
    Out = TranscriptFile{};
    if (failure != 0) error = std::strerror(failure);
    return failure == 0;
}

}  // namespace host
