// The batch run: its options, one request or one a line from the input, and
// the answers written as aligned text, CSV or JSON.
#include <algorithm>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.hpp"

namespace vespra::batch {
namespace {

// Runs a batch from its words to its exit code. RunBatch reads the format options, has Answer
// compute a table for the one request or for each line of the input, joins neighbouring tables
// with the same fields and only then calls WriteTable. Nothing is written to the output before the
// last answer exists, so an error in a late line leaves no partial result. The quoting helpers
// take plain text and know nothing of cells; WriteTable decides by a cell's kind which of them, if
// any, applies.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

bool IsReason(const std::string& field) { return field == "reason"; }

}  // namespace

// Returns an empty list for a blank line, which RunBatch takes as a line to skip. A carriage
// return counts as a blank, so lines ending in CR LF leave no stray byte in the last word.
std::vector<std::string> SplitRequestLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (line[at] == ' ' || line[at] == '\t' || line[at] == '\r') {
            ++at;
            continue;
        }
        std::string word;
        // A quote opens a quoted word only where a word starts; inside a bare word it is an
        // ordinary character. The closing quote ends the word even without a blank after it, and
        // "" gives an empty word.
        if (line[at] == '"') {
            const std::size_t end = line.find('"', at + 1);
            if (end == std::string_view::npos) throw RequestError{"a quoted word has no closing \" (\"ZONE 5\")"};
            word = line.substr(at + 1, end - at - 1);
            at = end + 1;
        } else {
            while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') word += line[at++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

// Rows are read by field position, so each must hold at least as many cells as there are fields.
void WriteTable(const Table& table, Format format, bool header, std::ostream& out) {
    const std::size_t n = table.fields.size();
    switch (format) {
    case Format::Csv:
        for (std::size_t i = 0; header && i < n; ++i) out << table.fields[i] << (i + 1 < n ? "," : "\n");
        for (const auto& row : table.rows)
            for (std::size_t i = 0; i < n; ++i) out << CsvField(row[i].text) << (i + 1 < n ? "," : "\n");
        break;
    case Format::Json:
        for (const auto& row : table.rows) {
            out << '{';
            for (std::size_t i = 0; i < n; ++i) {
                if (i) out << ", ";
                out << JsonString(table.fields[i]) << ": ";
                const Cell& c = row[i];
                // An empty reason is written as null, so a JSON reader can test it like a missing
                // value; other empty texts stay "".
                if (c.kind == Cell::Kind::None || (IsReason(table.fields[i]) && c.text.empty())) out << "null";
                else if (c.kind == Cell::Kind::Number) out << c.text;
                else out << JsonString(c.text);
            }
            out << "}\n";
        }
        break;
    case Format::Text: {
        // Columns as wide as their widest entry, two blanks apart; numbers
        // right-aligned, texts left-aligned; no blanks at the end of a line.
        std::vector<std::size_t> width(n, 0);
        // The widths must cover each cell printed below, the header too if it is shown, because
        // the padding is an unsigned difference that would wrap if a cell were wider than its
        // column.
        for (std::size_t i = 0; i < n; ++i) {
            if (header) width[i] = table.fields[i].size();
            for (const auto& row : table.rows) width[i] = std::max(width[i], row[i].text.size());
        }
        auto line = [&](auto cellText, auto rightAligned) {
            std::string text;
            for (std::size_t i = 0; i < n; ++i) {
                const std::string cell = cellText(i);
                const std::string pad(width[i] - cell.size(), ' ');
                if (i) text += "  ";
                text += rightAligned(i) ? pad + cell : cell + pad;
            }
            // For a line of blanks alone the search gives npos, and npos + 1 wraps to 0, so the
            // whole text is erased.
            text.erase(text.find_last_not_of(' ') + 1);
            out << text << '\n';
        };
        // The first row stands for the column when the header is aligned. A cell with no value
        // counts as a number here, so a "--" in that row keeps the heading on the right.
        const auto numberColumn = [&](std::size_t i) {
            return !table.rows.empty() && table.rows[0][i].kind != Cell::Kind::Text;
        };
        if (header) line([&](std::size_t i) { return table.fields[i]; }, numberColumn);
        for (const auto& row : table.rows)
            line([&](std::size_t i) { return row[i].text; },
                 [&](std::size_t i) { return row[i].kind != Cell::Kind::Text || numberColumn(i); });
        break;
    }
    }
}

int RunBatch(const std::vector<std::string>& words, std::istream& in, std::ostream& out, std::ostream& err) {
    Format format = Format::Text;
    std::size_t at = 0;
    // rfind with position 0 tests only the start of the word. Options are taken until the first
    // other word, and a repeated option replaces the earlier one.
    while (at < words.size() && words[at].rfind("--format", 0) == 0) {
        std::string value;
        if (words[at] == "--format" && at + 1 < words.size()) {
            value = words[at + 1];
            at += 2;
        } else if (words[at].rfind("--format=", 0) == 0) {
            value = words[at].substr(9);
            at += 1;
        } else {
            // Reached by a lone --format at the end and by a word such as --formats; the value set
            // here is not a known format, so the run ends in the message below.
            value = words[at] == "--format" ? "" : words[at];
            at = words.size();
        }
        if (value == "text") format = Format::Text;
        else if (value == "csv") format = Format::Csv;
        else if (value == "json") format = Format::Json;
        else {
            err << "vespra: --batch: --format \"" << value << "\" is not accepted; it takes text, csv or json\n";
            return 2;
        }
    }
    const std::vector<std::string> request(words.begin() + static_cast<std::ptrdiff_t>(at), words.end());
    std::vector<Table> answers;
    if (request.size() == 1 && request[0] == "-") {
        std::string line;
        long number = 0;
        while (std::getline(in, line)) {
            // Counted before blank lines are skipped, so the number in a message is the line's
            // place in the input.
            ++number;
            try {
                const std::vector<std::string> lineWords = SplitRequestLine(line);
                if (lineWords.empty()) continue;
                answers.push_back(Answer(lineWords));
            } catch (const RequestError& e) {
                err << "vespra: --batch: line " << number << ": " << e.message << "\n";
                return 2;
            }
        }
    } else {
        try {
            answers.push_back(Answer(request));
        } catch (const RequestError& e) {
            err << "vespra: --batch: " << e.message << "\n";
            return 2;
        }
    }
    // Answers of one kind that follow each other are one table: one header,
    // columns aligned over all their rows.
    std::vector<Table> tables;
    // Only neighbours are joined, which keeps the order of the requests: sun, sun, muf, sun gives
    // three tables, the first with two rows.
    for (Table& t : answers) {
        if (!tables.empty() && tables.back().fields == t.fields) {
            for (auto& row : t.rows) tables.back().rows.push_back(std::move(row));
        } else {
            tables.push_back(std::move(t));
        }
    }
    for (const Table& t : tables) WriteTable(t, format, true, out);
    return 0;
}

int BatchMain(const std::vector<std::string>& words) { return RunBatch(words, std::cin, std::cout, std::cerr); }

}  // namespace vespra::batch
