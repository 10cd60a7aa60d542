// DOS: drive letters, record files, the time of day and the command tail.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace dos {

// I/O result codes, as the run-time reports them.
constexpr int IoOk = 0;
constexpr int IoFileNotFound = 2;
constexpr int IoPathNotFound = 3;
constexpr int IoAccessDenied = 5;
constexpr int IoInvalidDrive = 15;
constexpr int IoReadError = 100;   // disk read error: a short read
constexpr int IoWriteError = 101;  // disk write error: an output file could not be written
constexpr int IoNotOpen = 103;     // file not open

std::string IoErrorText(int code);

// Drives A to I (1 to 9). Each maps to a directory of the host.
void MapDrive(char letter, const std::string& directory);
std::string DriveDirectory(int driveNumber);  // empty when not mapped
// Free space of a drive: 0 or more for a mapped existing directory, -1 otherwise.
long long DiskFree(int driveNumber);

// Resolves "L:NAME" or "NAME" to a host path. Names match case-insensitively;
// a name spelt exactly as asked wins over other spellings, and among those the
// byte-wise smallest, so the directory's order never decides.
// Unusable when the drive is not mapped or the name is not a plain name;
// otherwise hostPath is set, and the answer tells whether the drive's
// directory holds an entry of that name (Present) or not (Missing).
enum class NameFound { Unusable, Missing, Present };
NameFound ResolveName(const std::string& dosName, std::string& hostPath);

struct FileCloser {
    void operator()(std::FILE* f) const noexcept { std::fclose(f); }
};

// A file of fixed-length records, opened for reading. It owns its file: it can
// be moved but not copied, and the file is closed when it goes, also when the
// program ends through host::Halt.
struct RecordFile {
    std::unique_ptr<std::FILE, FileCloser> file;
    int recordLength = 1;
    std::string name;
};

int OpenRecordFile(RecordFile& f, const std::string& dosName, int recordLength);
int SeekRecord(RecordFile& f, long recordNumber);
int ReadRecord(RecordFile& f, void* buffer);  // one record; a short read is IoReadError
long RecordCount(RecordFile& f);              // whole records in the file, -1 when not open
void CloseRecordFile(RecordFile& f);

// Time of day: whole seconds since midnight, UTC.
long TimeOfDay();
// The date and time of day of the same clock in one reading, as seconds since
// 1970-01-01 00:00 UTC.
std::int64_t SecondsSinceEpoch();

// A day of the Gregorian calendar, as DOS keeps its date.
struct Date {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};
// The date (UTC) at the time of day TimeOfDay gives: the date at the start
// (the run's own, else the host's) moved on by every midnight the clock has passed.
Date GetDate();
// Days since 1 January 1970 of a date, and the date of such a day.
long DaysFromCivil(int year, int month, int day);
// The day since 1 January 1970 that an instant (seconds since its midnight,
// UTC) falls in, counted down for instants before it.
inline long DayOfInstant(std::int64_t seconds) {
    return static_cast<long>(seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400));
}
Date CivilFromDays(long days);

// Tests only: set the time of day the clock reads now.
void SetTimeOfDayForTest(long seconds);

}  // namespace dos
