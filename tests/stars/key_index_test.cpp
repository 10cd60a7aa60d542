#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "stars/star_fixture.hpp"

namespace {

using namespace vespra;
using namespace star_fixture;

TEST(KeyOrder, BytesThenLength) {
    struct Case {
        std::string a, b;
        int order;
    };
    const Case cases[] = {
        {"A", "B", -1}, {"W", "WA", -1}, {"WA", "W", 1},   {"WA", "WA", 0}, {"", "A", -1},
        {"a", "A", 1},  {"Z", "a", -1},  {"\x80", "A", 1}, {"W ", "W", 1},  {"W ", "WA", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(CompareKeys(c.a, c.b), c.order) << '"' << c.a << "\" vs \"" << c.b << '"';
}

class KeyIndex : public StarFilesTest {};

TEST_F(KeyIndex, OneLeafFindsExactKeysOnly) {
    const std::vector<std::string> keys = {"9A", "A", "AUSTRALI", "W", "WA", "ZONE 1"};
    Page leaf;
    for (std::size_t i = 0; i < keys.size(); ++i) leaf.items.push_back({keys[i], static_cast<int>(i) + 1, 0});
    Open(DataFileBytes({}), IndexFileBytes(1, {leaf}));

    struct Case {
        std::string key;
        int reference;
    };
    const Case found[] = {{"9A", 1}, {"A", 2},  {"AUSTRALI", 3}, {"AUSTRALIA", 3}, {"AUSTRALIAN ANTARCTIC", 3},
                          {"W", 4},  {"WA", 5}, {"ZONE 1", 6}};
    for (const Case& c : found) {
        int reference = -99;
        EXPECT_TRUE(LookUpStarKey(c.key, reference)) << '"' << c.key << '"';
        EXPECT_EQ(reference, c.reference) << '"' << c.key << '"';
    }
    // Case, a proper prefix, a trailing blank, nothing, below, above and between the keys.
    for (const std::string missing : {"w", "Australi", "AUSTRAL", "W ", "WA ", "ZONE 1 ", "", "0", "ZZ", "V"}) {
        int reference = -99;
        EXPECT_FALSE(LookUpStarKey(missing, reference)) << '"' << missing << '"';
        EXPECT_EQ(reference, -99);
    }
}

TEST_F(KeyIndex, EmptyIndexFindsNothing) {
    Open(DataFileBytes({{"A", 1, 1}}), IndexFileBytes(0, {Page{{{"A", 1, 0}}}}));
    EXPECT_EQ(StarIndex().rootPage, 0);
    int reference = 0;
    EXPECT_FALSE(LookUpStarKey("A", reference));
}

// A B-tree of three levels: the root has 2 items, each of its 3 children 3
// items, each of their 12 children 2 items. Keys K01..K35 in order, the data
// reference of Knn is nn. Pages are numbered breadth first from the end of
// the file backwards, so the root is the last page.
struct Tree {
    std::vector<Page> pages;
    int root = 0;
    std::vector<int> innerPages;  // the middle level
};

Tree ThreeLevels() {
    Tree t;
    t.pages.resize(16);
    auto number = [](int breadthFirst) { return 16 - breadthFirst; };  // 0 -> page 16
    t.root = number(0);
    int nextKey = 1;
    std::function<void(int, int)> fill = [&](int at, int level) {
        Page& p = t.pages[static_cast<std::size_t>(number(at) - 1)];
        const int items = level == 0 ? 2 : level == 1 ? 3 : 2;
        const int firstChild = level == 0 ? 1 : 4 + 4 * (at - 1);
        if (level < 2) {
            p.leftChild = number(firstChild);
            fill(firstChild, level + 1);
        }
        for (int i = 1; i <= items; ++i) {
            char key[8];
            std::snprintf(key, sizeof key, "K%02d", nextKey);
            p.items.push_back({key, nextKey, level < 2 ? number(firstChild + i) : 0});
            ++nextKey;
            if (level < 2) fill(firstChild + i, level + 1);
        }
    };
    fill(0, 0);
    for (int at = 1; at <= 3; ++at) t.innerPages.push_back(number(at));
    return t;
}

int CachedPages() {
    int n = 0;
    for (int b = 1; b <= PageCacheSize; ++b) n += PageCache().buffers[b].index == &StarIndex();
    return n;
}

TEST_F(KeyIndex, ThreeLevelTreeThroughTheCache) {
    const Tree t = ThreeLevels();
    Open(DataFileBytes({}), IndexFileBytes(t.root, t.pages));

    // Every key is found, also after the 16 pages have pushed each other out
    // of the ten buffers; texts between and around the keys are not.
    for (int pass = 1; pass <= 2; ++pass) {
        for (int k = 1; k <= 35; ++k) {
            const int n = pass == 1 ? k : 36 - k;
            char key[8], between[8];
            std::snprintf(key, sizeof key, "K%02d", n);
            std::snprintf(between, sizeof between, "K%02dA", n);
            int reference = 0;
            EXPECT_TRUE(LookUpStarKey(key, reference)) << key;
            EXPECT_EQ(reference, n) << key;
            EXPECT_FALSE(LookUpStarKey(between, reference)) << between;
        }
    }
    int reference = 0;
    EXPECT_FALSE(LookUpStarKey("K", reference));
    EXPECT_FALSE(LookUpStarKey("K99", reference));
    EXPECT_EQ(CachedPages(), PageCacheSize);
}

TEST_F(KeyIndex, KeyOnAnInnerPageIsFoundThere) {
    const Tree t = ThreeLevels();
    Open(DataFileBytes({}), IndexFileBytes(t.root, t.pages));
    // K12 is the root's first item: only the root is read.
    int reference = 0;
    ASSERT_TRUE(LookUpStarKey("K12", reference));
    EXPECT_EQ(reference, 12);
    EXPECT_EQ(CachedPages(), 1);
    // K03 is on the first middle page: no leaf is read.
    ResetPageCache();
    ASSERT_TRUE(LookUpStarKey("K03", reference));
    EXPECT_EQ(reference, 3);
    EXPECT_EQ(CachedPages(), 2);
    EXPECT_EQ(PageCache().buffers[PageCache().usage[PageCacheSize]].pageNumber, t.innerPages[0]);
}

TEST_F(KeyIndex, LeastRecentlyUsedBufferIsReused) {
    const Tree t = ThreeLevels();
    Open(DataFileBytes({}), IndexFileBytes(t.root, t.pages));
    IndexFile index;
    OpenKeyIndex(index, "I:RUDEZOD.NDX", 8, false);
    for (int page = 1; page <= 10; ++page) EXPECT_EQ(&FetchPage(index, page), &PageCache().buffers[page]);
    // A hit moves its buffer to the most recently used end.
    EXPECT_EQ(&FetchPage(index, 1), &PageCache().buffers[1]);
    // The next miss takes buffer 2, now the least recently used.
    const PageBuffer& eleven = FetchPage(index, 11);
    EXPECT_EQ(&eleven, &PageCache().buffers[2]);
    EXPECT_EQ(eleven.pageNumber, 11);
    EXPECT_EQ(eleven.bytes[0], t.pages[10].items.size());
    EXPECT_EQ(PageCache().buffers[1].pageNumber, 1);
    const std::vector<int> order = {3, 4, 5, 6, 7, 8, 9, 10, 1, 2};
    EXPECT_EQ(std::vector<int>(PageCache().usage.begin(), PageCache().usage.end()), order);
    // Another index never shares a buffer with this one.
    IndexFile other;
    OpenKeyIndex(other, "I:RUDEZOD.NDX", 8, false);
    EXPECT_EQ(&FetchPage(other, 1), &PageCache().buffers[3]);
    EXPECT_EQ(&FetchPage(index, 1), &PageCache().buffers[1]);
    dos::CloseRecordFile(other.file);
    dos::CloseRecordFile(index.file);
}

TEST_F(KeyIndex, OpenKeepsTheHeaderWords) {
    Bytes index = IndexFileBytes(1, {Page{{{"A", 1, 0}}}});
    PutWord(index, 0, 7);
    PutWord(index, 2, -2);
    PutWord(index, 6, 300);
    Open(DataFileBytes({}), index);
    EXPECT_EQ(std::vector<int>(StarIndex().headerWords.begin(), StarIndex().headerWords.end()),
              (std::vector<int>{7, -2, 1, 300}));
    EXPECT_EQ(StarIndex().rootPage, 1);
    EXPECT_EQ(StarIndex().keyLength, 8);
    EXPECT_EQ(StarIndex().recordLength, 315);
    EXPECT_EQ(StarData().recordLength, 32);

    // A file that is not there: no report, the caller decides.
    IndexFile missing;
    OpenKeyIndex(missing, "I:NOSUCH.NDX", 8, false);
    EXPECT_FALSE(OpenResult());
    EXPECT_EQ(missing.name, "I:NOSUCH.NDX");
}

}  // namespace
