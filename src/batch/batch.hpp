// Answers for scripts: sunrise and sunset, the MUF table, the great-circle
// path and the star lookup, printed as text, CSV or JSON without a screen.
// The figures come from the same functions as the reports.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vespra::batch {

enum class Format { Text, Csv, Json };

// One field of a result row: a text, a number (written bare in JSON), or no
// value ("--" in text and CSV, null in JSON).
struct Cell {
    enum class Kind { Text, Number, None } kind = Kind::Text;
    std::string text;
};

// The answer to one request: its field names and its rows, each as many cells
// as there are names. The last field is "reason": empty, or why a value is
// missing.
struct Table {
    std::vector<std::string> fields;
    std::vector<std::vector<Cell>> rows;
};

// A request that cannot be answered: the message names the argument and the
// forms it takes.
struct RequestError {
    std::string message;
};

// Answers one request (its words: "sun", "40.7N,74W", "1", "1"). Throws
// RequestError for a bad request. Star keys open the star files on the data
// disk when first needed.
Table Answer(const std::vector<std::string>& words);

// The words of one line of the bulk input: split at blanks, and a part in
// double quotes ("ZONE 5") is one word.
std::vector<std::string> SplitRequestLine(std::string_view line);

// The rows written in the format. Text and CSV write the field names first
// when `header` is set; JSON writes one object a row, a line each.
void WriteTable(const Table& table, Format format, bool header, std::ostream& out);

// The whole batch run: [--format F] and a request, or "-" for one request a
// line from `in` (blank lines are skipped). Every answer is computed before
// anything is written, so a bad request leaves `out` empty: its message goes
// to `err` and the result is 2. Otherwise 0.
int RunBatch(const std::vector<std::string>& words, std::istream& in, std::ostream& out, std::ostream& err);

// RunBatch on the standard streams: what main hands to the host.
int BatchMain(const std::vector<std::string>& words);

}  // namespace vespra::batch
