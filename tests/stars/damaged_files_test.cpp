// Star files that are short or damaged end the program with the
// "TURBO-access I/O error" report; nothing is read outside a record and no
// search goes on for ever.
#include <gtest/gtest.h>

#include "screen/screen.hpp"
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(DataFileBytes({{"MALTA", 36, 14}}), c.index);
        double latitude = 0, longitude = 0;
        std::string name = c.typed;
        ExpectIoAbort([&] { LookUpStar(latitude, longitude, name); }, dos::IoReadError, c.file, c.record);
    }
}

TEST_F(DamagedStarFiles, ShortFilesAreReportedWhenOpened) {
    const Bytes index = IndexFileBytes(1, {Page{{{"M", 1, 0}}}});
    Write("SHORT.DAT", Bytes(31));
    Write("SHORT.NDX", Bytes(index.begin(), index.begin() + 314));
    ExpectIoAbort([] { OpenRecordFile(StarData, "I:SHORT.DAT", 32); }, dos::IoReadError, "I:SHORT.DAT", 0);
    ExpectIoAbort([] { OpenKeyIndex(StarIndex, "I:SHORT.NDX", 8, false); }, dos::IoReadError, "I:SHORT.NDX", 0);
    // A directory where the file should be is no missing file either.
    std::filesystem::create_directory(dir_ / "DIR.DAT");
    ExpectIoAbort([] { OpenRecordFile(StarData, "I:DIR.DAT", 32); }, dos::IoAccessDenied, "I:DIR.DAT", 0);
}

}  // namespace
