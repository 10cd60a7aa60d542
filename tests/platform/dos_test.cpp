#include "platform/dos.hpp"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "platform/host.hpp"
#include "platform/host_state.hpp"
#include "support/fixtures.hpp"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// Files this process has open.
int OpenFiles() {
    // The iterator holds a descriptor of its own while it lists, so the count is one too high each
    // time; only differences between two calls mean anything.
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

TEST(Dos, DrivesNamesAndRecordFiles) {
    auto dir = TempDir("dos");
    WriteFile(dir / "Curv0101.dxs", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    dos::MapDrive('C', dir.string());
    dos::MapDrive('D', (dir / "missing").string());

    // Drive numbers count from 1 for A, so 3 is C and 4 is D.
    EXPECT_GE(dos::DiskFree(3), 0);
    EXPECT_EQ(dos::DiskFree(4), -1);   // mapped to nothing that exists
    EXPECT_EQ(dos::DiskFree(8), -1);   // H: not mapped
    EXPECT_EQ(dos::DiskFree(10), -1);  // not a drive

    dos::RecordFile f;
    ASSERT_EQ(dos::OpenRecordFile(f, "c:CURV0101.DXS", 4), dos::IoOk);  // any case matches
    // 10 bytes / 4 per record = 2 whole records; the remaining two bytes are not counted.
    EXPECT_EQ(dos::RecordCount(f), 2);
    unsigned char rec[4];
    // Records count from zero: record 1 starts at byte offset 4, which holds the value 5.
    ASSERT_EQ(dos::SeekRecord(f, 1), dos::IoOk);
    ASSERT_EQ(dos::ReadRecord(f, rec), dos::IoOk);
    EXPECT_EQ(rec[0], 5);
    EXPECT_EQ(dos::ReadRecord(f, rec), dos::IoReadError);  // only two bytes left
    dos::CloseRecordFile(f);
    // A closed RecordFile stays usable as an object: reads report IoNotOpen, and it can be opened
    // again.
    EXPECT_EQ(dos::ReadRecord(f, rec), dos::IoNotOpen);

    EXPECT_EQ(dos::OpenRecordFile(f, "C:NOSUCH.DAT", 4), dos::IoFileNotFound);
    EXPECT_NE(dos::OpenRecordFile(f, "H:CURV0101.DXS", 4), dos::IoOk);
}

TEST(Dos, NamesCannotLeaveTheirDrive) {
    auto dir = TempDir("dos-escape");
    std::filesystem::create_directories(dir / "inner");
    WriteFile(dir / "secret", {1});
    dos::MapDrive('E', (dir / "inner").string());
    std::string path;
    for (const char* name : {"E:../secret", "E:..", "E:/etc/passwd", "E:a\\b", "E:", "J:X", "1:X"})
        EXPECT_EQ(dos::ResolveName(name, path), dos::NameFound::Unusable) << name;
    dos::RecordFile f;
    EXPECT_NE(dos::OpenRecordFile(f, "E:../secret", 1), dos::IoOk);
    EXPECT_NE(dos::OpenRecordFile(f, "E:.", 1), dos::IoOk);
}

TEST(Dos, AnExactSpellingWinsOverOtherCases) {
    auto dir = TempDir("dos-case");
    WriteFile(dir / "map.dat", {1});
    WriteFile(dir / "MAP.DAT", {2});
    WriteFile(dir / "Map.Dat", {3});
    dos::MapDrive('F', dir.string());
    // The first byte tells which of the three files was opened. Upper case sorts before lower case
    // in ASCII, so "MAP.DAT" is the smallest: 'M' is below 'm', and 'A' is below the 'a' of
    // "Map.Dat".
    const struct {
        const char* asked;
        unsigned char first;
    } cases[] = {
        {"F:map.dat", 1},
        {"F:MAP.DAT", 2},
        {"F:Map.Dat", 3},
        {"F:mAP.dAT", 2},  // no exact spelling: the byte-wise smallest, whatever the directory's order
    };
    for (const auto& c : cases) {
        dos::RecordFile f;
        ASSERT_EQ(dos::OpenRecordFile(f, c.asked, 1), dos::IoOk) << c.asked;
        unsigned char b = 0;
        ASSERT_EQ(dos::ReadRecord(f, &b), dos::IoOk) << c.asked;
        EXPECT_EQ(b, c.first) << c.asked;
    }
}

// A missing file is told from a present one, in any spelling; a missing one
// still opens as "File not found".
TEST(Dos, AMissingFileIsToldFromAPresentOne) {
    auto dir = TempDir("dos-missing");
    WriteFile(dir / "RUDEZOD.DAT", {1});
    dos::MapDrive('G', dir.string());
    std::string path;
    EXPECT_EQ(dos::ResolveName("G:rudezod.dat", path), dos::NameFound::Present);
    EXPECT_EQ(path, (dir / "RUDEZOD.DAT").string());
    EXPECT_EQ(dos::ResolveName("G:RUDEZOD.NDX", path), dos::NameFound::Missing);
    EXPECT_EQ(path, (dir / "RUDEZOD.NDX").string());
    dos::RecordFile f;
    EXPECT_EQ(dos::OpenRecordFile(f, "G:RUDEZOD.NDX", 1), dos::IoFileNotFound);
}

TEST(Dos, RecordFilesOwnTheirFile) {
    // A copy would leave two objects closing one file.
    static_assert(!std::is_copy_constructible_v<dos::RecordFile> && !std::is_copy_assignable_v<dos::RecordFile>);
    auto dir = TempDir("dos-owner");
    WriteFile(dir / "R.DAT", {1, 2, 3, 4});
    dos::MapDrive('G', dir.string());
    const int before = OpenFiles();

    {
        dos::RecordFile f;
        ASSERT_EQ(dos::OpenRecordFile(f, "G:R.DAT", 2), dos::IoOk);
        ASSERT_EQ(dos::OpenRecordFile(f, "G:R.DAT", 2), dos::IoOk);  // opening again closes the first
        EXPECT_EQ(OpenFiles(), before + 1);

        // The move hands the descriptor over without opening another, and leaves f reading as not
        // open.
        dos::RecordFile moved = std::move(f);
        EXPECT_EQ(OpenFiles(), before + 1);
        unsigned char rec[2];
        EXPECT_EQ(dos::ReadRecord(f, rec), dos::IoNotOpen);
        ASSERT_EQ(dos::ReadRecord(moved, rec), dos::IoOk);
        EXPECT_EQ(rec[1], 2);
    }
    EXPECT_EQ(OpenFiles(), before);  // closed when it went out of scope

    // A report that ends the program unwinds through the reader: its file is closed too.
    try {
        dos::RecordFile f;
        ASSERT_EQ(dos::OpenRecordFile(f, "G:R.DAT", 2), dos::IoOk);
        // Halt throws ProgramEnd, so f is destroyed before the handler below runs.
        host::Halt(dos::IoReadError);
    } catch (const host::ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, dos::IoReadError);
    }
    EXPECT_EQ(OpenFiles(), before);
}

// The DOS date: days since 1970 and back over leap days, centuries and
// eras, and a date that moves on at every midnight the clock passes.
TEST(Dos, TheDateMovesOnAtMidnight) {
    struct Case {
        int year, month, day;
        long days;
    };
    const Case cases[] = {{1970, 1, 1, 0},      {1969, 12, 31, -1},  {2000, 2, 29, 11016}, {2000, 3, 1, 11017},
                          {2028, 2, 29, 21243}, {2100, 3, 1, 47541}, {1, 1, 1, -719162},   {9999, 12, 31, 2932896}};
    for (const Case& c : cases) {
        EXPECT_EQ(dos::DaysFromCivil(c.year, c.month, c.day), c.days) << c.year << "-" << c.month << "-" << c.day;
        const dos::Date d = dos::CivilFromDays(c.days);
        EXPECT_EQ(d.year * 10000 + d.month * 100 + d.day, c.year * 10000 + c.month * 100 + c.day) << c.days;
    }
    auto& s = host::Clock();
    const long dateBefore = s.dateStart, clockBefore = s.clockStart, elapsedBefore = s.virtualElapsed;
    const bool headlessBefore = host::Window().headless;
    s.dateStart = dos::DaysFromCivil(2026, 12, 31);
    dos::SetTimeOfDayForTest(86399);
    const dos::Date before = dos::GetDate();
    s.virtualElapsed = 1;
    const dos::Date after = dos::GetDate();
    s.virtualElapsed = 86400 * 60;
    const dos::Date later = dos::GetDate();
    s.dateStart = dateBefore;
    s.clockStart = clockBefore;
    s.virtualElapsed = elapsedBefore;
    host::Window().headless = headlessBefore;
    EXPECT_EQ(before.year * 10000 + before.month * 100 + before.day, 20261231);
    EXPECT_EQ(after.year * 10000 + after.month * 100 + after.day, 20270101);
    EXPECT_EQ(later.year * 10000 + later.month * 100 + later.day, 20270301);
}

}  // namespace
