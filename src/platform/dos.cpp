#include "platform/dos.hpp"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <string_view>

#include "base/one_based.hpp"
#include "platform/host_state.hpp"

namespace host {

ClockState& Clock() {
    static ClockState s;
    return s;
}

}  // namespace host

namespace dos {
namespace {

vespra::OneBased<std::string, 9> Drives;  // drives A..I

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

int DriveNumber(char letter) {
    char u = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (u < 'A' || u > 'I') return 0;
    return u - 'A' + 1;
}

// A plain DOS file name: no path separators, no parent references.
bool PlainName(std::string_view name) {
    if (name.empty() || name.size() > 255) return false;
    if (name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || c == '\0') return false;
    return true;
}

}  // namespace

std::string IoErrorText(int code) {
    switch (code) {
    case IoFileNotFound: return "File not found";
    case IoPathNotFound: return "Path not found";
    case IoAccessDenied: return "File access denied";
    case IoInvalidDrive: return "Invalid drive number";
    case IoReadError: return "Disk read error";
    case IoNotOpen: return "File not open";
    default: return "I/O error";
    }
}

void MapDrive(char letter, const std::string& directory) {
    int n = DriveNumber(letter);
    if (n) Drives[n] = directory;
}

std::string DriveDirectory(int driveNumber) {
    if (driveNumber < 1 || driveNumber > 9) return "";
    return Drives[driveNumber];
}

long long DiskFree(int driveNumber) {
    std::string dir = DriveDirectory(driveNumber);
    if (!host::IsDirectory(dir)) return -1;
    struct statvfs st {};
    // The directory exists here, so a failed query reports 0, keeping -1 for a drive without one.
    if (statvfs(dir.c_str(), &st) != 0) return 0;
    return static_cast<long long>(st.f_bavail) * static_cast<long long>(st.f_frsize);
}

NameFound ResolveName(const std::string& dosName, std::string& hostPath) {
    std::string dir;
    std::string_view name = dosName;
    if (name.size() >= 2 && name[1] == ':') {
        int n = DriveNumber(name[0]);
        if (!n) return NameFound::Unusable;
        dir = DriveDirectory(n);
        name.remove_prefix(2);
    } else {
        dir = DriveDirectory(1);  // the current drive is A, its current directory its root
    }
    if (dir.empty() || !PlainName(name)) return NameFound::Unusable;
    const std::string wanted = Upper(name);
    std::string found;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string_view entry = e->d_name;
            if (entry == name) {
                found = entry;
                break;
            }
            if (Upper(entry) == wanted && (found.empty() || entry < found)) found = entry;
        }
        closedir(d);
    }
    hostPath = dir + "/" + (found.empty() ? std::string(name) : found);
    if (!found.empty()) return NameFound::Present;
    // A directory that cannot be listed may still let its files be reached.
    struct stat st {};
    return lstat(hostPath.c_str(), &st) == 0 ? NameFound::Present : NameFound::Missing;
}

int OpenRecordFile(RecordFile& f, const std::string& dosName, int recordLength) {
    CloseRecordFile(f);
    f.name = dosName;
    f.recordLength = recordLength > 0 ? recordLength : 1;
    std::string path;
    if (ResolveName(dosName, path) == NameFound::Unusable)
        return dosName.size() >= 2 && dosName[1] == ':' ? IoPathNotFound : IoFileNotFound;
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return errno == EACCES ? IoAccessDenied : IoFileNotFound;
    if (!S_ISREG(st.st_mode)) return IoAccessDenied;
    f.file.reset(std::fopen(path.c_str(), "rb"));
    if (!f.file) return errno == EACCES ? IoAccessDenied : IoFileNotFound;
    return IoOk;
}

int SeekRecord(RecordFile& f, long recordNumber) {
    if (!f.file) return IoNotOpen;
    if (recordNumber < 0) return IoReadError;
    // Dividing the limit tests the offset without overflowing the multiplication below.
    if (recordNumber > LONG_MAX / f.recordLength) return IoReadError;
    if (std::fseek(f.file.get(), recordNumber * f.recordLength, SEEK_SET) != 0) return IoReadError;
    return IoOk;
}

int ReadRecord(RecordFile& f, void* buffer) {
    if (!f.file) return IoNotOpen;
    // A short read may already have changed part of the buffer and moved the file position.
    std::size_t n = std::fread(buffer, 1, static_cast<std::size_t>(f.recordLength), f.file.get());
    return n == static_cast<std::size_t>(f.recordLength) ? IoOk : IoReadError;
}

long RecordCount(RecordFile& f) {
    if (!f.file) return -1;
    std::FILE* file = f.file.get();
    long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    long size = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    // A trailing partial record is not counted: 1050 bytes in records of 100 give 10.
    return size < 0 ? -1 : size / f.recordLength;
}

void CloseRecordFile(RecordFile& f) { f.file.reset(); }

namespace {

// Seconds on the DOS clock since the midnight before the start: the time of
// day at the start and the seconds passed since, virtual ones headless.
long SecondsSinceStartDay() {
    const auto& c = host::Clock();
    if (host::Window().headless) return c.clockStart + c.virtualElapsed;
    return c.clockStart + static_cast<long>(host::MonotonicSeconds() - c.realStart);
}

}  // namespace

long TimeOfDay() {
    long t = SecondsSinceStartDay() % 86400;
    if (t < 0) t += 86400;
    return t;
}

std::int64_t SecondsSinceEpoch() {
    return static_cast<std::int64_t>(host::Clock().dateStart) * 86400 + SecondsSinceStartDay();
}

// The date at the start moved on by every midnight the time of day passed.
Date GetDate() {
    const long t = SecondsSinceStartDay();
    return CivilFromDays(host::Clock().dateStart + DayOfInstant(t));
}

// The civil-from-days arithmetic over eras of 400 years (146,097 days), in
// which the year is counted from March, so that a leap day ends it.
long DaysFromCivil(int year, int month, int day) {
    const long y = static_cast<long>(year) - (month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yearOfEra = y - era * 400;
    const long dayOfYear = (153L * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // The offset makes 1 January 1970 day 0: year 1969 counted from March, era 4, day of era
    // 135080, and 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

Date CivilFromDays(long days) {
    const long z = days + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long dayOfEra = z - era * 146097;
    // Takes the leap days out before dividing, so the era's last day, 146096, gives 145999 / 365 =
    // 399 and not 400.
    const long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0: day 30 gives 0, 31 March, and day 31 gives 1, 1 April.
    const long mp = (5 * dayOfYear + 2) / 153;
    Date d;
    d.day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yearOfEra + era * 400 + (d.month <= 2 ? 1 : 0));
    return d;
}

void SetTimeOfDayForTest(long seconds) {
    host::Window().headless = true;
    auto& c = host::Clock();
    c.clockStart = seconds;
    c.virtualElapsed = 0;
}

}  // namespace dos
