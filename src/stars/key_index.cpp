// The key index: a B-tree of length-prefixed keys in pages of 24 items.
//
// Page layout, for key length k: byte 0 the item count, bytes 1-2 the left
// child, then 24 items of k + 5 bytes: data reference (2 bytes), right child
// (2 bytes), key length byte and k key bytes. Numbers are 16-bit signed,
// little-endian; a child of 0 is none.
#include <algorithm>
#include <cstddef>

#include "stars/stars.hpp"

namespace vespra {

namespace {

int Word(const PageBuffer& page, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(page.bytes[at] | page.bytes[at + 1] << 8));
}

std::size_t ItemOffset(int keyLength, int item) {
    return 3 + static_cast<std::size_t>(ItemBytes(keyLength)) * static_cast<std::size_t>(item - 1);
}

// The key of an item; FetchPage has checked that its length byte lies within the key field.
std::string_view ItemKey(const PageBuffer& page, int keyLength, int item) {
    const std::size_t at = ItemOffset(keyLength, item) + 4;
    return {reinterpret_cast<const char*>(&page.bytes[at + 1]), page.bytes[at]};
}

}  // namespace

int CompareKeys(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

void OpenKeyIndex(IndexFile& index, const std::string& name, int keyLength, bool duplicatesAllowed) {
    // Our page buffers hold keys of up to MaxKeyLength characters.
    keyLength = std::clamp(keyLength, 1, MaxKeyLength);
    // Pages cached for this index before belong to whatever file it had open.
    ForgetCachedPages(index);
    index.keyLength = keyLength;
    index.duplicatesAllowed = duplicatesAllowed;
    index.rootPage = 0;
    OpenDataFile(index, name, PageBytes(keyLength));
    if (OpenResult()) index.rootPage = index.headerWords[3];
}

bool LookUpKey(IndexFile& index, std::string_view key, int& dataReference) {
    key = key.substr(0, static_cast<std::size_t>(index.keyLength));
    // Each level of a sound tree is another page, so a search that visits more
    // levels than there can be pages has met a loop: a damaged index, reported
    // as a failed read of the page where the search stood. Page numbers are
    // 16-bit, so no file, however large, holds more than 32,767 pages a search
    // can reach.
    const long pageLimit = std::min<long>(index.recordCount - 1, MaxPageNumber);
    long levels = 0;
    long page = index.rootPage;
    while (page != 0) {
        if (++levels > pageLimit) {
            ReportDamagedRecord(index, page);
        }
        const PageBuffer& p = FetchPage(index, page);
        const int count = p.bytes[0];  // 1..24, checked by FetchPage
        int low = 1, high = count, middle = 0;
        do {
            middle = (low + high) / 2;
            const int order = CompareKeys(key, ItemKey(p, index.keyLength, middle));
            if (order <= 0) high = middle - 1;
            if (order >= 0) low = middle + 1;
        } while (high >= low);
        if (low - high > 1) {
            dataReference = Word(p, ItemOffset(index.keyLength, middle));
            return true;
        }
        page = high == 0 ? Word(p, 1) : Word(p, ItemOffset(index.keyLength, high) + 2);
    }
    return false;
}

}  // namespace vespra
