// Answers for scripts: sunrise and sunset, the MUF table, the great-circle
// path and its points, and the star lookup, printed as text, CSV, JSON or
// GeoJSON without a screen. The figures come from the same functions as the
// reports.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "world/great_circle.hpp"

namespace vespra::batch {

enum class Format { Text, Csv, Json, GeoJson };

// The exit codes of a batch run.
constexpr int AllAnswered = 0;          // every request answered
constexpr int StarFilesUnreadable = 1;  // the star files are missing or damaged: the run ends there
constexpr int Refused = 2;              // a request (or a line of the input) refused, a bad option,
                                        // or an input that cannot be read
constexpr int OutputLost = 101;         // standard output could not be written

// Requests from the input: the longest line taken; a longer one is refused.
constexpr std::size_t LineLengthMax = 4096;

// One field of a result row: a text, a number (written bare in JSON), or no
// value ("--" in text and CSV, null in JSON).
struct Cell {
    enum class Kind { Text, Number, None } kind = Kind::Text;
    std::string text;
};

// A line on the globe for GeoJSON: its properties (names and values, as a
// row's) and its points in order, longitudes in -180..180.
struct Feature {
    std::vector<std::string> fields;
    std::vector<Cell> properties;
    std::vector<GlobePoint> points;
};

// The answer to one request: its field names and its rows, each as many cells
// as there are names. The last field is "reason": empty, or why a value is
// missing. An answer that draws lines has them as features too: GeoJSON
// writes those, and each row of any other answer as a feature of its own.
struct Table {
    std::vector<std::string> fields;
    std::vector<std::vector<Cell>> rows;
    std::vector<Feature> features;
};

// A request that cannot be answered: the message names the argument and the
// forms it takes.
struct RequestError {
    std::string message;
};

// A star key that finds nothing: for a star request an answer with the
// reason, for any other request a refused place.
struct NoStarFound : RequestError {
    std::string reason;  // why nothing was found, in words
};

// The star files cannot be used (missing, or damaged so that the lookup
// stopped): no star key can be answered, so the run ends.
struct StarFilesError {
    std::string message;
};

// A kind of request: its word, its arguments as the usage shows them (one
// in brackets may be left out), what a refusal of their number adds, what the
// answer holds, the more --batch --help tells of it, and what answers it.
// RequestKinds() lists every kind once: the dispatch, both usage texts and
// the refusals read it, so a new kind is one line there.
struct RequestKind {
    std::string_view name;       // the request word, in lower case
    std::string_view arguments;  // "PLACE MONTH DAY [ZONE]"
    std::string_view order;      // "(the transmitter, then the receiver)", or empty
    std::string_view summary;    // "sunrise and sunset, GMT and GMT + ZONE hours"
    std::string_view note;       // "(no match: a reason)", or empty
    Table (*answer)(const std::vector<std::string>& words);
};
std::span<const RequestKind> RequestKinds();
// The kinds' words as a sentence names them: "sun, muf, path or star".
std::string RequestKindNames();
// One usage line a kind: the word and its arguments in a column of 33, then
// the summary, and its note when `notes`.
std::string RequestKindLines(bool notes);

// Answers one request (its words: "sun", "40.7N,74W", "1", "1"; the request
// word in any case). Throws RequestError for a bad request and
// StarFilesError when a star key is needed and the star files cannot be
// read. Star keys open the star files on the data disk when first needed.
Table Answer(const std::vector<std::string>& words);

// The words of one line of the bulk input: split at blanks, and a part in
// double quotes ("ZONE 5") is one word.
std::vector<std::string> SplitRequestLine(std::string_view line);

// The rows written in the format. Text and CSV write the field names first
// when `header` is set; JSON writes one object a row, a line each; GeoJSON
// one FeatureCollection of the table's features on a line, or, for a table
// without features, one Feature a row, a line each (a Point where the row has
// a latitude and a longitude, else no geometry). Text
// columns have a fixed width for each field, so that rows of the same kind
// line up whichever table they came in.
void WriteTable(const Table& table, Format format, bool header, std::ostream& out);

// The bytes of the bulk input. Read gives up to `size` bytes, 0 at the end,
// and throws InputError with the reason when the input cannot be read.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};
struct InputError {
    std::string reason;
};

// Where the answers go. Write writes all the bytes, or gives false with the
// reason.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool Write(std::string_view bytes, std::string& reason) = 0;
};

// The whole batch run: [--format F] and a request, or "-" for one request a
// line from `in`. A single request's refusal goes to `err` alone, with
// nothing on `out`. Bulk answers are streamed: each line's answer is written
// before more input is waited for, and a refused line gets its error on
// `err` and an error record on `out`, so every request line has exactly one
// record, in order; blank lines and lines starting with "#" are skipped.
// Returns one of the exit codes above.
int RunBatch(const std::vector<std::string>& words, ByteSource& in, ByteSink& out, std::ostream& err);
// The same over streams, for tests and benchmarks.
int RunBatch(const std::vector<std::string>& words, std::istream& in, std::ostream& out, std::ostream& err);

// The batch usage, as --batch --help prints it.
std::string BatchUsage();

// RunBatch on the standard input and output: what main hands to the host.
int BatchMain(const std::vector<std::string>& words);

}  // namespace vespra::batch
