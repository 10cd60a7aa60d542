// The star file: the stored locations ("stars") in a data file of fixed-length
// records, found through a B-tree index of 8-character keys read a page at a
// time through a ten-page cache; and the star lookup by typed name.
//
// The state of the star files lives in stars/ alone: a reader sees it
// through the functions below (PageCache(), StarIndex()), and only stars/
// changes it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "base/one_based.hpp"
#include "platform/dos.hpp"
#include "world/place.hpp"

namespace vespra {

// ---- record files

// An open file of fixed-length records. Record 0 is a header whose first four
// 16-bit little-endian words are kept here (headerWords[1..4]).
struct DataFile {
    dos::RecordFile file;
    std::string name;  // as it was bound, for example A:RUDEZOD.DAT
    int recordLength = 0;
    long recordCount = 0;  // whole records in the file when it was opened
    OneBased<int, 4> headerWords{};
};

// An open key index: a record file whose records 1 and up are B-tree pages.
struct IndexFile : DataFile {
    int keyLength = 0;
    bool duplicatesAllowed = false;
    int rootPage = 0;  // header word 3; 0 is an empty index
};

constexpr int MaxKeyLength = 8;
constexpr int PageItems = 24;
constexpr long MaxPageNumber = 32767;  // page references are 16-bit signed
constexpr int ItemBytes(int keyLength) { return keyLength + 5; }
constexpr int PageBytes(int keyLength) { return ItemBytes(keyLength) * PageItems + 3; }

// The result code of the most recent file operation (0 = success).
int LastIoCode();
// True when the last OpenDataFile / OpenKeyIndex found its file.
bool OpenResult();

// Binds the file to the name, opens it for reading and keeps its header
// words. OpenResult is false when the file does not exist; any other failure
// ends the program through AbortOnIoError.
void OpenDataFile(DataFile& file, const std::string& name, int recordLength);
// Opens an index with pages for the key length (1 to MaxKeyLength).
void OpenKeyIndex(IndexFile& index, const std::string& name, int keyLength, bool duplicatesAllowed);
// Reads one whole record into the buffer (at least one record long). A record
// outside the file ends the program through AbortOnIoError.
void ReadDataRecord(DataFile& file, long recordNumber, std::span<std::uint8_t> buffer);
// After a file operation: when LastIoCode is not 0, writes the
// "TURBO-access I/O error" report on standard output and ends the program.
void AbortOnIoError(const DataFile& file, long recordNumber);
// A record or page found damaged: reported as a failed read of it.
[[noreturn]] void ReportDamagedRecord(const DataFile& file, long recordNumber);

// ---- the index and its page cache

struct PageBuffer {
    std::array<std::uint8_t, PageBytes(MaxKeyLength)> bytes{};
    const IndexFile* index = nullptr;  // the index the page belongs to; none at start
    long pageNumber = 0;
};

constexpr int PageCacheSize = 10;

// The buffers in their first usage order, 1..10.
constexpr OneBased<int, PageCacheSize> FirstUsageOrder() {
    OneBased<int, PageCacheSize> order;
    for (int b = 1; b <= PageCacheSize; ++b) order[b] = b;
    return order;
}

struct PageCacheRecord {
    OneBased<PageBuffer, PageCacheSize> buffers;
    OneBased<int, PageCacheSize> usage = FirstUsageOrder();  // buffer numbers, least recently used first
};

const PageCacheRecord& PageCache();

// Every buffer belongs to no index; the usage order is 1..10.
void ResetPageCache();
// Pages cached for an index belong to whatever file it had open before.
void ForgetCachedPages(const IndexFile& index);
// The cache buffer holding that page of that index, read when needed. A page
// that cannot be read, whose item count is not 1 to 24, or one of whose items
// has a key length byte past the key field, ends the program through
// AbortOnIoError.
const PageBuffer& FetchPage(IndexFile& index, long pageNumber);
// Key order: unsigned bytes over the shorter length, then the shorter first.
int CompareKeys(std::string_view a, std::string_view b);
// B-tree search for the key (first cut to the key length). True when found,
// with the data reference stored with the key.
bool LookUpKey(IndexFile& index, std::string_view key, int& dataReference);

// ---- the star files and the lookup

constexpr int StarRecordLength = 32;
constexpr int StarNameLength = 25;

const DataFile& StarData();
const IndexFile& StarIndex();
// The star files by name, each saying whether it opened; CloseStarFiles
// closes both and empties the page cache.
bool OpenStarData(const std::string& name);
bool OpenStarIndex(const std::string& name);
void CloseStarFiles();
// A key of the star index (LookUpKey on it).
bool LookUpStarKey(std::string_view key, int& dataReference);

// Start-up: resets the page cache and opens RUDEZOD.DAT and RUDEZOD.NDX on the
// data disk; a missing file is a fatal start-up error.
void OpenStarFiles();

// Looks up the typed name (its first 8 characters are the key): the star's
// latitude, longitude and full stored name, or nothing when no key matches.
// A damaged star record (a name length byte past the name field, a control
// byte in the name, a latitude beyond +-90 or a longitude beyond +-180) ends
// the program through AbortOnIoError, like a record that cannot be read.
std::optional<Place> LookUpStar(std::string_view typed);
// The record number of the key's star (its first 8 characters), 0 for none.
int FindStarRecord(std::string_view key);
// Star record n as a place; a damaged record ends the program as above.
Place ReadStar(int record);

// ---- the star table beside the index (RUDEZOD.TAB)

// Takes the table of the file name (A:RUDEZOD.TAB) for the open star data
// file; it is read at the first look-up below that needs it, so a run that
// never looks beyond the keys never reads it. A table that is missing,
// unreadable or fails a check (a line out of order or outside its bounds, a
// star number past the data file) is not used at all, and StarTableFault
// says why; empty when the table is in use.
void LoadStarTable(const std::string& name);
const std::string& StarTableFault();
// The star of one exact callsign of the list, of any length ("TX60CNES",
// "W1AW/KH6"); of a full name or alias of 9 or more characters as typed
// ("DOMINICAN REPUBLIC").
std::optional<int> TableCallsign(std::string_view call);
std::optional<int> TableFullName(std::string_view name);
// The short name a callsign of the entity's star is named with (at most 15
// characters; empty: the callsign alone).
std::string TableShortName(int star);
// The representative point of the entity's call area: the letters before the
// area digit ("VO" of VO1ABC) and the digit; a row for those letters first,
// then one for any letters; nothing when the entity has no such area.
std::optional<Place> TableCallArea(int star, std::string_view letters, int digit);

// ---- what a star prompt finds beyond the keys

// The key spaces of the callsign lookup, marked by a first character that no
// text reaches the index with: a main or listed prefix ("/DL"), one exact
// callsign of the list ("=4U1UN").
constexpr char PrefixMark = '/';
constexpr char CallsignMark = '=';

// The widest name a location panel shows whole after its blank: 17
// characters in the 640 layout, 8 in the 320 layout.
constexpr std::size_t PanelNameLength = 17;
constexpr std::size_t NarrowPanelNameLength = 8;

// A Maidenhead locator of 4, 6, 8 or 10 characters in any case (field A-R,
// square 0-9, subsquare A-X, extended square 0-9, fifth pair A-X): the centre
// of its square, named by the locator in upper case ("FN31PR"); nothing for
// any other text.
std::optional<Place> ParseLocator(std::string_view typed);

// What a star prompt makes of a typed text: the place, or why there is none.
struct StarResolution {
    std::optional<Place> place;
    // When there is no place: the message line's text ("CAN`T: unknown STAR !",
    // at most 40 characters, so the 320 layout shows it whole) and the same
    // in words for a script ("the locator's field letters run from A to R").
    std::string message;
    std::string reason;
};

// The star prompt's lookup, upper case first (the rules are in the README's
// "What a star prompt finds"): a key of 8 characters or fewer as LookUpStar
// finds it; an exact callsign of the list; a full name; a Maidenhead locator,
// or a refusal for a text shaped like one that is none; a callsign by its
// parts between "/" and its longest prefix, at its call area where the entity
// has them, named by the callsign and the entity's short name when both fit
// the name width (a panel's: PanelNameLength, NarrowPanelNameLength), else
// by the callsign alone; a callsign too long for the width without the parts
// that say how the station works, its place part first, cut one short of the
// width and ended with "." (KH6/JA1.), a locator too long by the square of
// it that fits (FN31PR12). A star's own name is as stored.
StarResolution ResolveStarText(std::string_view typed, std::size_t nameWidth = PanelNameLength);
// The place alone.
std::optional<Place> ResolveStar(std::string_view typed);

}  // namespace vespra
