// The index page cache: ten page buffers reused least recently used first.
#include <algorithm>

#include "stars/stars.hpp"

namespace vespra {

namespace {

PageCacheRecord Cache;

}  // namespace

const PageCacheRecord& PageCache() { return Cache; }

void ForgetCachedPages(const IndexFile& index) {
    for (PageBuffer& b : Cache.buffers)
        if (b.index == &index) b.index = nullptr;
}

void ResetPageCache() {
    for (PageBuffer& b : Cache.buffers) {
        b.index = nullptr;
        b.pageNumber = 0;
    }
    Cache.usage = FirstUsageOrder();
}

const PageBuffer& FetchPage(IndexFile& index, long pageNumber) {
    auto& usage = Cache.usage;
    int slot = 1;  // position in the usage order
    while (slot <= PageCacheSize) {
        const PageBuffer& b = Cache.buffers[usage[slot]];
        if (b.index == &index && b.pageNumber == pageNumber) break;
        ++slot;
    }
    if (slot > PageCacheSize) {
        slot = 1;
        PageBuffer& b = Cache.buffers[usage[slot]];
        // Owned by no index while it is read, so a failed read leaves no half page behind.
        b.index = nullptr;
        std::span<std::uint8_t> bytes(b.bytes.data(), std::min<std::size_t>(b.bytes.size(), index.recordLength));
        ReadDataRecord(index, pageNumber, bytes);
        // A page holds 1 to 24 items, each key no longer than the key field;
        // anything else is a damaged index, reported as a failed read.
        bool damaged = b.bytes[0] < 1 || b.bytes[0] > PageItems;
        for (int item = 1; !damaged && item <= b.bytes[0]; ++item) {
            const std::size_t lengthAt =
                3 + static_cast<std::size_t>(ItemBytes(index.keyLength)) * static_cast<std::size_t>(item - 1) + 4;
            damaged = b.bytes[lengthAt] > index.keyLength;
        }
        if (damaged) {
            ReportDamagedRecord(index, pageNumber);
        }
        b.index = &index;
        b.pageNumber = pageNumber;
    }
    const int buffer = usage[slot];
    // The buffer used moves to the end of the order, the most recently used.
    std::rotate(usage.begin() + (slot - 1), usage.begin() + slot, usage.end());
    return Cache.buffers[buffer];
}

}  // namespace vespra
