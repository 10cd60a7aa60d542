// The batch run: its options, one request or one a line from the input, and
// the answers written as text, CSV, JSON or GeoJSON as they come.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "batch/batch.hpp"
#include "platform/host.hpp"
#include "text/text.hpp"
#include "world/path_trace.hpp"

namespace vespra::batch {
namespace {

// ---- CSV

void AppendCsvField(std::string& out, const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// ---- JSON

constexpr char Hex[] = "0123456789abcdef";

void AppendEscape(std::string& out, unsigned char u) {
    out += "\\u00";
    out += Hex[u >> 4];
    out += Hex[u & 15];
}

// The length of the well-formed UTF-8 sequence at `at`, or 0 when the byte
// there starts none.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b = byte(at);
    if (b < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) length = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        length = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        length = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = at + 2; i < at + length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// A JSON string. Well-formed UTF-8 passes as it is; any other byte is read as
// Latin-1 and escaped (\u00e9 for a lone 0xE9), so no byte is lost and the
// text is valid whatever the input held.
void AppendJsonString(std::string& out, const std::string& text) {
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const unsigned char u = static_cast<unsigned char>(text[at]);
        if (u == '"' || u == '\\') {
            out += '\\';
            out += static_cast<char>(u);
            ++at;
        } else if (u < 0x20) {
            AppendEscape(out, u);
            ++at;
        } else if (const std::size_t n = Utf8Length(text, at); n > 0) {
            out.append(text, at, n);
            at += n;
        } else {
            AppendEscape(out, u);
            ++at;
        }
    }
    out += '"';
}

// A number as JSON writes it: no "+", no leading zeros ("09" is 9), digits on
// both sides of a point. A text that is no number becomes a string.
void AppendJsonNumber(std::string& out, const std::string& text) {
    std::size_t at = 0;
    std::string number;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        if (text[at] == '-') number += '-';
        ++at;
    }
    const auto digitsFrom = [&](std::size_t from) {
        std::size_t end = from;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        return end;
    };
    std::size_t end = digitsFrom(at);
    std::size_t first = at;
    while (first + 1 < end && text[first] == '0') ++first;
    const bool whole = end > at;
    number.append(whole ? text.substr(first, end - first) : "0");
    at = end;
    bool fraction = false;
    if (at < text.size() && text[at] == '.') {
        end = digitsFrom(at + 1);
        fraction = end > at + 1;
        if (fraction) number.append(text, at, end - at);
        at = end;
    }
    if (!whole && !fraction) {
        AppendJsonString(out, text);
        return;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        std::size_t e = at + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        end = digitsFrom(e);
        if (end == e) {
            AppendJsonString(out, text);
            return;
        }
        number.append(text, at, end - at);
        at = end;
    }
    if (at != text.size()) AppendJsonString(out, text);
    else out += number;
}

// The members of a JSON object for the fields and cells: a missing value and
// an empty reason are null, a number bare.
void AppendJsonMembers(std::string& out, const std::vector<std::string>& fields, const std::vector<Cell>& cells) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ", ";
        AppendJsonString(out, fields[i]);
        out += ": ";
        const Cell& c = cells[i];
        if (c.kind == Cell::Kind::None || (fields[i] == "reason" && c.text.empty())) out += "null";
        else if (c.kind == Cell::Kind::Number) AppendJsonNumber(out, c.text);
        else AppendJsonString(out, c.text);
    }
}

// ---- GeoJSON (RFC 7946)

// A coordinate to 4 decimals, as every position the answers write.
void AppendCoordinate(std::string& out, double degrees) {
    std::string text = RealText(degrees, 0, 4);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    AppendJsonNumber(out, text == "-0" ? "0" : text);
}

void AppendPosition(std::string& out, const GlobePoint& p) {
    out += '[';
    AppendCoordinate(out, p.longitude);
    out += ", ";
    AppendCoordinate(out, p.latitude);
    out += ']';
}

// A path's line, cut where it crosses the antimeridian: a LineString, or a
// MultiLineString of the parts.
void AppendLineGeometry(std::string& out, const std::vector<GlobePoint>& points) {
    const std::vector<std::vector<GlobePoint>> parts = SplitAtAntimeridian(points);
    const auto line = [&](const std::vector<GlobePoint>& part) {
        out += '[';
        for (std::size_t i = 0; i < part.size(); ++i) {
            if (i) out += ", ";
            AppendPosition(out, part[i]);
        }
        out += ']';
    };
    if (parts.size() == 1) {
        out += R"({"type": "LineString", "coordinates": )";
        line(parts[0]);
    } else {
        out += R"({"type": "MultiLineString", "coordinates": [)";
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (i) out += ", ";
            line(parts[i]);
        }
        out += ']';
    }
    out += '}';
}

// A row's place as a Point, when it has a latitude and a longitude.
void AppendRowGeometry(std::string& out, const std::vector<std::string>& fields, const std::vector<Cell>& row) {
    const auto number = [&](const char* name) -> const Cell* {
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i] == name && row[i].kind == Cell::Kind::Number) return &row[i];
        return nullptr;
    };
    const Cell *latitude = number("latitude"), *longitude = number("longitude");
    if (!latitude || !longitude) {
        out += "null";
        return;
    }
    out += R"({"type": "Point", "coordinates": [)";
    AppendJsonNumber(out, longitude->text);
    out += ", ";
    AppendJsonNumber(out, latitude->text);
    out += "]}";
}

void AppendGeoJson(const Table& table, std::string& out) {
    if (!table.features.empty()) {
        out += R"({"type": "FeatureCollection", "features": [)";
        for (std::size_t i = 0; i < table.features.size(); ++i) {
            const Feature& f = table.features[i];
            if (i) out += ", ";
            out += R"({"type": "Feature", "geometry": )";
            AppendLineGeometry(out, f.points);
            out += R"(, "properties": {)";
            AppendJsonMembers(out, f.fields, f.properties);
            out += "}}";
        }
        out += "]}\n";
        return;
    }
    for (const auto& row : table.rows) {
        out += R"({"type": "Feature", "geometry": )";
        AppendRowGeometry(out, table.fields, row);
        out += R"(, "properties": {)";
        AppendJsonMembers(out, table.fields, row);
        out += "}}\n";
    }
}

// ---- text

// Each field's width and side in the text format: a number, a time or "--"
// stands right-aligned, a name or a reason left. The widths hold every value
// the field takes, so rows line up however the values mix; a longer value
// (a typed key) pushes its row's later columns out.
struct ColumnStyle {
    const char* name;
    std::size_t width;
    bool right;
};
// clang-format off
constexpr ColumnStyle ColumnStyles[] = {
    {"place", 20, false},       {"latitude", 8, true},     {"longitude", 9, true}, {"date", 6, false},
    {"zone", 4, true},          {"rise_gmt", 8, true},     {"set_gmt", 7, true},   {"rise_zone", 9, true},
    {"set_zone", 8, true},      {"transmitter", 20, false}, {"receiver", 20, false}, {"sunspots", 8, true},
    {"hour", 4, true},          {"muf_mhz", 7, true},      {"bearing_deg", 11, true}, {"long_path_deg", 13, true},
    {"km", 5, true},            {"nmi", 5, true},          {"mi", 5, true},        {"key", 10, false},
    {"name", 20, false},        {"line", 6, true},         {"way", 5, false},      {"point", 5, true},
    {"time_zone", 30, false},   {"at_sea", 6, false},      {"gmt", 16, false},     {"local", 16, false},
    {"offset", 6, true},        {"abbreviation", 12, false}, {"dst", 3, false},
    {"declination_deg", 15, true}, {"subsolar_lat", 12, true}, {"subsolar_lon", 12, true},
    {"equation_of_time_min", 20, true},
    {"sublunar_lat", 12, true}, {"sublunar_lon", 12, true}, {"ra", 8, true},         {"dec", 8, true},
    {"distance_km", 11, true},  {"illuminated", 11, true}, {"phase", 6, false},     {"altitude_deg", 12, true},
    {"azimuth_deg", 11, true},  {"rise", 5, true},         {"set", 5, true},        {"other", 20, false},
    {"day", 10, false},         {"from", 16, false},       {"to", 16, false},       {"minutes", 7, true},
    {"from_gmt", 16, false},    {"to_gmt", 16, false},   {"side_1", 6, false},
    {"side_2", 6, false},       {"from_local_1", 16, false}, {"to_local_1", 16, false}, {"from_local_2", 16, false},
    {"to_local_2", 16, false},
};
// clang-format on

ColumnStyle StyleOf(const std::string& field) {
    for (const ColumnStyle& s : ColumnStyles)
        if (field == s.name) return s;
    return {nullptr, field.size(), false};
}

std::vector<ColumnStyle> StylesOf(const std::vector<std::string>& fields) {
    std::vector<ColumnStyle> styles;
    for (const std::string& f : fields) styles.push_back(StyleOf(f));
    return styles;
}

// One line of the text format; cell(i) gives the i-th text as it stands.
template <typename CellText>
void AppendTextLine(std::string& out, const std::vector<ColumnStyle>& styles, CellText cell) {
    const std::size_t start = out.size();
    std::string escaped;
    for (std::size_t i = 0; i < styles.size(); ++i) {
        // A control byte as \xNN and a backslash doubled, as the transcript
        // writes them, so a value can never break or forge a line.
        std::string_view text = cell(i);
        if (std::any_of(text.begin(), text.end(),
                        [](char c) { return c == '\\' || std::iscntrl(static_cast<unsigned char>(c)); }))
            text = escaped = host::EscapeControlBytes(text);
        if (i) out += "  ";
        const std::size_t pad = styles[i].width > text.size() ? styles[i].width - text.size() : 0;
        if (styles[i].right) out.append(pad, ' ');
        out += text;
        if (!styles[i].right) out.append(pad, ' ');
    }
    const std::size_t last = out.find_last_not_of(' ');
    out.resize(last == std::string::npos || last < start ? start : last + 1);
    out += '\n';
}

// The rows in the format; `styles` are the text format's columns for the
// table's fields (StylesOf), worked out once by a caller that writes many.
void AppendTable(const Table& table, Format format, bool header, std::string& out,
                 const std::vector<ColumnStyle>& styles) {
    const std::size_t n = table.fields.size();
    switch (format) {
    case Format::Csv:
        for (std::size_t i = 0; header && i < n; ++i) {
            AppendCsvField(out, table.fields[i]);
            out += i + 1 < n ? ',' : '\n';
        }
        for (const auto& row : table.rows)
            for (std::size_t i = 0; i < n; ++i) {
                AppendCsvField(out, row[i].text);
                out += i + 1 < n ? ',' : '\n';
            }
        break;
    case Format::Json:
        for (const auto& row : table.rows) {
            out += '{';
            AppendJsonMembers(out, table.fields, row);
            out += "}\n";
        }
        break;
    case Format::GeoJson: AppendGeoJson(table, out); break;
    case Format::Text:
        if (header) AppendTextLine(out, styles, [&](std::size_t i) { return std::string_view(table.fields[i]); });
        for (const auto& row : table.rows)
            AppendTextLine(out, styles, [&](std::size_t i) { return std::string_view(row[i].text); });
        break;
    }
}

// ---- the run

// The answers on their way out: a header whenever the kind of answer changes,
// written out when the caller is about to wait or enough has gathered.
class AnswerStream {
public:
    AnswerStream(ByteSink& sink, Format format) : sink_(sink), format_(format) {}

    void Put(const Table& table) {
        const bool header = table.fields != lastFields_;
        if (header) {
            lastFields_ = table.fields;
            styles_ = StylesOf(table.fields);
        }
        AppendTable(table, format_, header, pending_, styles_);
        if (pending_.size() >= FlushSize) Flush();
    }

    // False, with the reason, once a write failed; nothing more is written.
    bool Flush() {
        if (lost_) return false;
        if (!pending_.empty() && !sink_.Write(pending_, reason_)) lost_ = true;
        pending_.clear();
        return !lost_;
    }
    const std::string& Reason() const { return reason_; }

private:
    static constexpr std::size_t FlushSize = 1 << 16;
    ByteSink& sink_;
    Format format_;
    std::string pending_;
    std::vector<std::string> lastFields_;
    std::vector<ColumnStyle> styles_;
    bool lost_ = false;
    std::string reason_;
};

Table ErrorRecord(long line, const std::string& message) {
    Table t;
    t.fields = {"line", "error"};
    t.rows.push_back({{Cell::Kind::Number, std::to_string(line)}, {Cell::Kind::Text, message}});
    return t;
}

int LostOutput(const AnswerStream& stream, std::ostream& err) {
    err << "vespra: --batch: could not write to standard output: " << stream.Reason() << "\n";
    return OutputLost;
}

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The requests of the input, one a line, each answered before the next line
// is waited for.
int RunLines(ByteSource& in, AnswerStream& stream, std::ostream& err) {
    std::vector<char> buffer(1 << 16);
    std::size_t have = 0, at = 0;
    std::string line;
    bool overlong = false, ended = false, refused = false;
    long number = 0;
    for (;;) {
        bool whole = false;
        if (at == have) {
            // Everything read so far is answered: out with it before waiting.
            if (!stream.Flush()) return LostOutput(stream, err);
            try {
                have = in.Read(buffer.data(), buffer.size());
            } catch (const InputError& e) {
                err << "vespra: --batch: standard input cannot be read: " << e.reason << "\n";
                return Refused;
            }
            at = 0;
            if (have == 0) {
                if (line.empty() && !overlong) break;
                ended = whole = true;
            }
        }
        if (!whole) {
            const char* from = buffer.data() + at;
            const void* end = std::memchr(from, '\n', have - at);
            const std::size_t length = end ? static_cast<std::size_t>(static_cast<const char*>(end) - from) : have - at;
            if (line.size() + length > LineLengthMax) overlong = true;
            else line.append(from, length);
            at += length + (end ? 1 : 0);
            whole = end != nullptr;
        }
        if (!whole) continue;
        ++number;
        if (number == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a byte-order mark
        try {
            if (overlong)
                throw RequestError{"the line is longer than " + std::to_string(LineLengthMax) + " characters"};
            const std::size_t first = std::find_if_not(line.begin(), line.end(), Blank) - line.begin();
            if (first < line.size() && line[first] != '#') {
                const std::vector<std::string> words = SplitRequestLine(line);
                stream.Put(Answer(words));
            }
        } catch (const RequestError& e) {
            err << "vespra: --batch: line " << number << ": " << e.message << "\n";
            stream.Put(ErrorRecord(number, e.message));
            refused = true;
        } catch (const StarFilesError& e) {
            if (!stream.Flush()) return LostOutput(stream, err);
            err << "vespra: --batch: line " << number << ": " << e.message << "\n";
            return StarFilesUnreadable;
        }
        line.clear();
        overlong = false;
        if (ended) break;
    }
    if (!stream.Flush()) return LostOutput(stream, err);
    return refused ? Refused : AllAnswered;
}

class StreamSource : public ByteSource {
public:
    explicit StreamSource(std::istream& in) : in_(in) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        if (in_.bad()) throw InputError{"read error"};
        in_.read(buffer, static_cast<std::streamsize>(size));
        if (in_.bad()) throw InputError{"read error"};
        return static_cast<std::size_t>(in_.gcount());
    }

private:
    std::istream& in_;
};

class StreamSink : public ByteSink {
public:
    explicit StreamSink(std::ostream& out) : out_(out) {}
    bool Write(std::string_view bytes, std::string& reason) override {
        out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out_.flush();
        if (out_) return true;
        reason = "write error";
        return false;
    }

private:
    std::ostream& out_;
};

}  // namespace

std::vector<std::string> SplitRequestLine(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (Blank(line[at])) {
            ++at;
            continue;
        }
        std::string word;
        if (line[at] == '"') {
            const std::size_t end = line.find('"', at + 1);
            if (end == std::string_view::npos) throw RequestError{"a quoted word has no closing \" (\"ZONE 5\")"};
            word = line.substr(at + 1, end - at - 1);
            at = end + 1;
        } else {
            const std::size_t start = at;
            while (at < line.size() && !Blank(line[at])) ++at;
            word = line.substr(start, at - start);
        }
        words.push_back(std::move(word));
    }
    return words;
}

void WriteTable(const Table& table, Format format, bool header, std::ostream& out) {
    std::string text;
    AppendTable(table, format, header, text, StylesOf(table.fields));
    out << text;
}

std::string BatchUsage() {
    return "Usage: vespra --batch [--format text|csv|json|geojson] REQUEST\n"
           "       vespra --batch [--format text|csv|json|geojson] - < REQUESTS\n"
           "\n"
           "Requests (the request word in any case):\n" +
           RequestKindLines(true) +
           "  -                                one request a line from standard input\n"
           "PLACE is LAT,LON as the dialogs take them (40.7N,74W or 40.7,-74) or what the\n"
           "star prompt takes (JAPAN, G, ZONE5, FN31PR, W1AW); SOLAR a sunspot number\n"
           "(100, 100N) or a solar flux (150F); WAY short, long or both (the default);\n"
           "KM the most kilometres between points, 5..20000 (default 100). A word\n"
           "longer than 20 characters is refused, never cut.\n"
           "\n"
           "With \"-\", each line's answer is written before the next line is read, so\n"
           "the program can run as a coprocess. Blank lines and lines starting with #\n"
           "are skipped; a byte-order mark at the start is skipped. A refused line gets\n"
           "its message on standard error and an error record (line, error) on\n"
           "standard output, and the run goes on. Text and CSV write the field names\n"
           "whenever the kind of answer changes; text columns have a fixed width for\n"
           "each field. JSON writes one object a line. GeoJSON (RFC 7946) writes one\n"
           "object a line: for path-points a FeatureCollection of the paths, each a\n"
           "LineString, or a MultiLineString cut at the antimeridian, [longitude,\n"
           "latitude] to 4 decimals; for any other answer a Feature a row (a Point at\n"
           "its place, or no geometry).\n"
           "\n"
           "Exit codes: 0 every request answered; 1 the star files are missing or\n"
           "damaged (the run ends there, message on standard error); 2 a request or\n"
           "line refused, a bad option, or standard input cannot be read; 101 standard\n"
           "output could not be written; 141 the reader of standard output went away\n"
           "(SIGPIPE ends the run at once, silently); 128 + n ended by signal n.\n";
}

int RunBatch(const std::vector<std::string>& words, ByteSource& in, ByteSink& out, std::ostream& err) {
    Format format = Format::Text;
    std::size_t at = 0;
    while (at < words.size() && words[at].rfind("--format", 0) == 0) {
        std::string value;
        if (words[at] == "--format" && at + 1 < words.size()) {
            value = words[at + 1];
            at += 2;
        } else if (words[at].rfind("--format=", 0) == 0) {
            value = words[at].substr(9);
            at += 1;
        } else {
            value = words[at] == "--format" ? "" : words[at];
            at = words.size();
        }
        if (value == "text") format = Format::Text;
        else if (value == "csv") format = Format::Csv;
        else if (value == "json") format = Format::Json;
        else if (value == "geojson") format = Format::GeoJson;
        else {
            err << "vespra: --batch: --format \"" << value
                << "\" is not accepted; it takes text, csv, json or geojson\n";
            return Refused;
        }
    }
    const std::vector<std::string> request(words.begin() + static_cast<std::ptrdiff_t>(at), words.end());
    AnswerStream stream(out, format);
    if (request.size() == 1 && (request[0] == "--help" || request[0] == "-h")) {
        std::string reason;
        if (!out.Write(BatchUsage(), reason)) {
            err << "vespra: --batch: could not write to standard output: " << reason << "\n";
            return OutputLost;
        }
        return AllAnswered;
    }
    for (std::size_t i = 0; i < request.size(); ++i)
        if (request[i].rfind("--format", 0) == 0) {
            err << "vespra: --batch: \"" << request[i]
                << "\" stands after the request's words; --format comes first (vespra --batch --format json sun "
                   "...)\n";
            return Refused;
        }
    if (request.size() == 1 && request[0] == "-") return RunLines(in, stream, err);
    try {
        stream.Put(Answer(request));
    } catch (const RequestError& e) {
        err << "vespra: --batch: " << e.message << "\n";
        return Refused;
    } catch (const StarFilesError& e) {
        err << "vespra: --batch: " << e.message << "\n";
        return StarFilesUnreadable;
    }
    return stream.Flush() ? AllAnswered : LostOutput(stream, err);
}

int RunBatch(const std::vector<std::string>& words, std::istream& in, std::ostream& out, std::ostream& err) {
    StreamSource source(in);
    StreamSink sink(out);
    return RunBatch(words, source, sink, err);
}

}  // namespace vespra::batch
