// Star files that are short or damaged end the program with the
// "TURBO-access I/O error" report; nothing is read outside a record and no
// search goes on for ever.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "stars/star_fixture.hpp"

namespace {

using namespace vespra;
using namespace star_fixture;

class DamagedStarFiles : public StarFilesTest {};

TEST_F(DamagedStarFiles, BadReferencesAndPagesAreReported) {
    struct Case {
        std::string what;
        Bytes index;
        std::string typed;
        std::string file;
        long record;
    };
    const Page leaf{{{"M", 1, 0}}};
    Page leftTo9 = leaf, rightToMinus1 = leaf, refTo5 = leaf, refToMinus3 = leaf;
    leftTo9.leftChild = 9;
    rightToMinus1.items[0].rightChild = -1;
    refTo5.items[0].dataReference = 5;
    refToMinus3.items[0].dataReference = -3;
    Bytes noItems = IndexFileBytes(1, {leaf}), tooMany = noItems;
    noItems[PageAt(1)] = 0;
    tooMany[PageAt(1)] = 25;
    // Page 1 leads down to page 2, and page 2 back up to page 1.
    const Bytes loop = IndexFileBytes(1, {Page{{{"M", 1, 0}}, 2}, Page{{{"C", 1, 0}}, 1}});
    const Bytes selfLoop = IndexFileBytes(1, {Page{{{"M", 1, 0}}, 1}});
    // Pages enough that the references below are not taken for a loop.
    auto padded = [&](const Page& first) { return IndexFileBytes(1, {first, leaf, leaf}); };
    Bytes cutPage = IndexFileBytes(1, {Page{{{"M", 1, 3}}}, leaf, leaf});
    cutPage.resize(PageAt(3) + 100);
    // A key length byte past the 8-character field, on the root's second item.
    Bytes longKey = IndexFileBytes(1, {Page{{{"A", 1, 0}, {"ABCDEFGH", 1, 0}}}});
    longKey[ItemAt(1, 2) + 4] = 9;

    const Case cases[] = {
        {"data reference past the end", IndexFileBytes(1, {refTo5}), "M", "I:RUDEZOD.DAT", 5},
        {"negative data reference", IndexFileBytes(1, {refToMinus3}), "M", "I:RUDEZOD.DAT", -3},
        {"child past the end", padded(leftTo9), "A", "I:RUDEZOD.NDX", 9},
        {"negative child", padded(rightToMinus1), "Z", "I:RUDEZOD.NDX", -1},
        {"root past the end", IndexFileBytes(4, {leaf}), "M", "I:RUDEZOD.NDX", 4},
        {"page with no items", noItems, "M", "I:RUDEZOD.NDX", 1},
        {"page with 25 items", tooMany, "M", "I:RUDEZOD.NDX", 1},
        {"page cut short", cutPage, "Z", "I:RUDEZOD.NDX", 3},
        {"loop of two pages", loop, "A", "I:RUDEZOD.NDX", 1},
        {"page its own child", selfLoop, "A", "I:RUDEZOD.NDX", 1},
        {"key length byte past its field", longKey, "A", "I:RUDEZOD.NDX", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(DataFileBytes({{"MALTA", 36, 14}}), c.index);
        ExpectIoAbort([&] { LookUpStar(c.typed); }, dos::IoReadError, c.file, c.record);
    }
}

// A record found through the index but holding what no star can: the
// report names the record, and nothing of it reaches the caller.
TEST_F(DamagedStarFiles, DamagedRecordsAreReported) {
    struct Case {
        std::string what;
        Star star;
        int nameLength;  // the length byte; -1 for the name's own length
    };
    const Case cases[] = {
        {"latitude 32767", {"JAPAN", 32767, 138}, -1},
        {"latitude 91", {"JAPAN", 91, 138}, -1},
        {"latitude -91", {"JAPAN", -91, 138}, -1},
        {"longitude 181", {"JAPAN", 36, 181}, -1},
        {"longitude -181", {"JAPAN", 36, -181}, -1},
        {"longitude -32768", {"JAPAN", 36, -32768}, -1},
        {"name length 26", {std::string(25, 'N'), 36, 138}, 26},
        {"name length 30", {"JAPAN", 36, 138}, 30},
        {"name length 255", {"JAPAN", 36, 138}, 255},
        {"line feed in the name", {"JAPAN\nEND quit", 36, 138}, -1},
        {"NUL in the name", {std::string("JA\0AN", 5), 36, 138}, -1},
        {"escape in the name", {"\x1b[2JJAPAN", 36, 138}, -1},
        {"DEL in the name", {"JAPAN\x7f", 36, 138}, -1},
        {"C1 control in the name", {"JAPAN\x85", 36, 138}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes data = DataFileBytes({{"MALTA", 36, 14}, c.star});
        if (c.nameLength >= 0) data[2 * 32 + 2] = static_cast<std::uint8_t>(c.nameLength);
        Open(data, IndexFileBytes(1, {Page{{{"JAPAN", 2, 0}, {"MALTA", 1, 0}}}}));
        std::optional<Place> star;
        ExpectIoAbort([&] { star = LookUpStar("JAPAN"); }, dos::IoReadError, "I:RUDEZOD.DAT", 2);
        EXPECT_FALSE(star.has_value());
    }
}

// A loop in an index far larger than any real one is found within the pages a
// 16-bit reference can name, not after a walk as long as the file (about a
// minute for this one).
TEST_F(DamagedStarFiles, LoopInAHugeSparseIndexIsFoundWithinThePageNumbers) {
    Open(DataFileBytes({{"MALTA", 36, 14}}), IndexFileBytes(1, {Page{{{"M", 1, 0}}, 2}, Page{{{"C", 1, 0}}, 1}}));
    // About 1 TiB, sparse: an odd number of pages, so a walk as long as the
    // file would stop on page 1.
    const long pages = 3'490'513'105L;
    std::error_code error;
    std::filesystem::resize_file(dir_ / "RUDEZOD.NDX", std::uintmax_t{PageSize} * pages, error);
    if (error) GTEST_SKIP() << "no sparse file of 1 TiB here: " << error.message();
    ASSERT_TRUE(OpenStarIndex("I:RUDEZOD.NDX"));
    ASSERT_EQ(StarIndex().recordCount, pages);
    // A guard against the endless search: the walk of the whole file ends the
    // test program here instead.
    ::alarm(20);
    // Pages 1 and 2 take turns; the 32,768th level is page 2.
    ExpectIoAbort([&] { LookUpStar("A"); }, dos::IoReadError, "I:RUDEZOD.NDX", 2);
    ::alarm(0);
}

TEST_F(DamagedStarFiles, ShortFilesAreReportedWhenOpened) {
    const Bytes index = IndexFileBytes(1, {Page{{{"M", 1, 0}}}});
    Write("SHORT.DAT", Bytes(31));
    Write("SHORT.NDX", Bytes(index.begin(), index.begin() + 314));
    ExpectIoAbort([] { OpenStarData("I:SHORT.DAT"); }, dos::IoReadError, "I:SHORT.DAT", 0);
    ExpectIoAbort([] { OpenStarIndex("I:SHORT.NDX"); }, dos::IoReadError, "I:SHORT.NDX", 0);
    // A directory where the file should be is no missing file either.
    std::filesystem::create_directory(dir_ / "DIR.DAT");
    ExpectIoAbort([] { OpenStarData("I:DIR.DAT"); }, dos::IoAccessDenied, "I:DIR.DAT", 0);
}

}  // namespace
