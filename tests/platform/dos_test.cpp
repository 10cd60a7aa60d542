#include <gtest/gtest.h>

#include "platform/dos.hpp"
#include "support/fixtures.hpp"

namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

TEST(Dos, DrivesNamesAndRecordFiles) {
    auto dir = TempDir("dos");
    WriteFile(dir / "Curv0101.dxs", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    dos::MapDrive('C', dir.string());
    dos::MapDrive('D', (dir / "missing").string());

    EXPECT_GE(dos::DiskFree(3), 0);
    EXPECT_EQ(dos::DiskFree(4), -1);   // mapped to nothing that exists
    EXPECT_EQ(dos::DiskFree(8), -1);   // H: not mapped
    EXPECT_EQ(dos::DiskFree(10), -1);  // not a drive

    dos::RecordFile f;
    ASSERT_EQ(dos::OpenRecordFile(f, "c:CURV0101.DXS", 4), dos::IoOk);  // any case matches
    EXPECT_EQ(dos::RecordCount(f), 2);
    unsigned char rec[4];
    ASSERT_EQ(dos::SeekRecord(f, 1), dos::IoOk);
    ASSERT_EQ(dos::ReadRecord(f, rec), dos::IoOk);
    EXPECT_EQ(rec[0], 5);
    EXPECT_EQ(dos::ReadRecord(f, rec), dos::IoReadError);  // only two bytes left
    dos::CloseRecordFile(f);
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
        EXPECT_FALSE(dos::ResolveName(name, path)) << name;
    dos::RecordFile f;
    EXPECT_NE(dos::OpenRecordFile(f, "E:../secret", 1), dos::IoOk);
    EXPECT_NE(dos::OpenRecordFile(f, "E:.", 1), dos::IoOk);
}

}  // namespace
