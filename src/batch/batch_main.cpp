// The batch run on the process's standard input and output: read and written
// by descriptor, so that each answer leaves as soon as it is ready, and the
// text screen kept off the answers.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "batch/batch.hpp"

namespace vespra::batch {
namespace {

class DescriptorSource : public ByteSource {
public:
    explicit DescriptorSource(int fd) : fd_(fd) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno != EINTR) throw InputError{std::strerror(errno)};
        }
    }

private:
    int fd_;
};

class DescriptorSink : public ByteSink {
public:
    explicit DescriptorSink(int fd) : fd_(fd) {}
    bool Write(std::string_view bytes, std::string& reason) override {
        while (!bytes.empty()) {
            const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                reason = n < 0 ? std::strerror(errno) : "nothing written";
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }

private:
    int fd_;
};

bool Open(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

}  // namespace

int BatchMain(const std::vector<std::string>& words) {
    // A closed descriptor is told before any file is opened, since the first
    // file opened would take its number.
    const bool bulk = !words.empty() && words.back() == "-";
    if (bulk && !Open(STDIN_FILENO)) {
        std::cerr << "vespra: --batch: standard input cannot be read: " << std::strerror(EBADF) << "\n";
        return Refused;
    }
    if (!Open(STDOUT_FILENO)) {
        std::cerr << "vespra: --batch: could not write to standard output: " << std::strerror(EBADF) << "\n";
        return OutputLost;
    }
    // The answers go to a descriptor of their own; standard output's own
    // number then goes to /dev/null, so that a report the star files' lookup
    // would put on the text screen never mixes with the answers.
    std::fflush(stdout);
    const int answers = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    if (answers < 0) {
        std::cerr << "vespra: --batch: could not write to standard output: " << std::strerror(errno) << "\n";
        return OutputLost;
    }
    if (const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC); null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        if (null != STDOUT_FILENO) ::close(null);
    }
    DescriptorSource in(STDIN_FILENO);
    DescriptorSink out(answers);
    const int code = RunBatch(words, in, out, std::cerr);
    ::close(answers);
    return code;
}

}  // namespace vespra::batch
