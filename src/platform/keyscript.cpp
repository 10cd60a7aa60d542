#include "platform/keyscript.hpp"

#include <array>
#include <cctype>
#include <cstdio>

#include "platform/host_state.hpp"

namespace host {
namespace {

struct NamedKey {
    std::string_view name;
    int scan;  // 0: an ordinary character, given by `character`
    char character;
};

// Names must be lower case, because the parser folds its text before the lookup. A scan code must
// not be 255: after a 0 that byte marks a pause.
constexpr std::array<NamedKey, 25> NamedKeys{{
    {"enter", 0, '\r'}, {"esc", 0, 27},  {"bksp", 0, 8},  {"tab", 0, 9},    {"lt", 0, '<'},
    {"f1", 59, 0},      {"f2", 60, 0},   {"f3", 61, 0},   {"f4", 62, 0},    {"f5", 63, 0},
    {"f6", 64, 0},      {"f7", 65, 0},   {"f8", 66, 0},   {"f9", 67, 0},    {"f10", 68, 0},
    {"up", 72, 0},      {"down", 80, 0}, {"left", 75, 0}, {"right", 77, 0}, {"home", 71, 0},
    {"end", 79, 0},     {"pgup", 73, 0}, {"pgdn", 81, 0}, {"ins", 82, 0},   {"del", 83, 0},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Decodes the UTF-8 sequence that starts at text[i] into `code` and its
// length in bytes. False for anything that is not well-formed UTF-8:
// a stray continuation byte, a cut-off sequence, an overlong form, a
// surrogate or a value beyond U+10FFFF.
bool DecodeUtf8(std::string_view text, std::size_t i, char32_t& code, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    char32_t min = 0;
    if (lead < 0x80) {
        code = lead;
        length = 1;
        return true;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        code = lead & 0x1Fu;
        length = 2;
        min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        code = lead & 0x0Fu;
        length = 3;
        min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        code = lead & 0x07u;
        length = 4;
        min = 0x10000;
    } else {
        // 80 to BF are continuation bytes, C0 and C1 could only begin overlong forms, and F5
        // upwards would pass U+10FFFF.
        return false;
    }
    if (text.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0u) != 0x80u) return false;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        code = (code << 6) | (next & 0x3Fu);
    }
    // `min` catches overlong forms: E0 80 AF decodes to 0x2F, below 0x800.
    return code >= min && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

std::string CodePointName(char32_t code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(code));
    return buf;
}

}  // namespace

constexpr char PauseMark = '\xFF';  // after a 0: a pause, not a scan code

std::size_t KeyQueue::LengthAt(std::size_t at) const {
    // A 0 in the last place counts as one byte, which keeps the look at the next byte in range.
    if (keys_[at] != '\0' || at + 1 >= keys_.size()) return 1;
    return keys_[at + 1] == PauseMark ? 5 : 2;
}

ScriptItem KeyQueue::front() const {
    std::size_t offset = 0;
    return PeekAt(offset);
}

ScriptItem KeyQueue::PeekAt(std::size_t& offset) const {
    const std::size_t at = next_ + offset;
    const std::size_t length = LengthAt(at);
    offset += length;
    if (length != 5) return {keys_.substr(at, length), -1};
    int seconds = 0;
    for (std::size_t k = 0; k < 3; ++k) seconds |= static_cast<unsigned char>(keys_[at + 2 + k]) << (8 * k);
    return {"", seconds};
}

void KeyQueue::Drop(std::size_t bytes) {
    next_ += bytes < BytesLeft() ? bytes : BytesLeft();
    if (empty()) clear();
}

void KeyQueue::pop_front() {
    if (empty()) return;
    next_ += LengthAt(next_);
    if (empty()) clear();  // the memory goes with the last key
}

void KeyQueue::clear() {
    // Swapping with a temporary frees the buffer; std::string's own clear() may keep its capacity.
    std::string().swap(keys_);
    next_ = 0;
}

void KeyQueue::push_back(const ScriptItem& item) {
    if (item.waitSeconds < 0) {
        keys_ += item.bytes;
        return;
    }
    // Three bytes hold at most 0xFFFFFF, so longer pauses are cut to that.
    const int seconds = item.waitSeconds > 0xFFFFFF ? 0xFFFFFF : item.waitSeconds;
    keys_ += '\0';
    keys_ += PauseMark;
    for (int k = 0; k < 3; ++k) keys_ += static_cast<char>((seconds >> (8 * k)) & 0xFF);
}

bool ParseKeyScript(std::string_view text, std::vector<ScriptItem>& items, std::string& error) {
    KeyQueue keys;
    // Parsing into a queue of its own leaves `items` untouched on an error. The overload below
    // keeps the keys pushed before the error.
    if (!ParseKeyScript(text, keys, error)) return false;
    for (; !keys.empty(); keys.pop_front()) items.push_back(keys.front());
    return true;
}

bool ParseKeyScript(std::string_view text, KeyQueue& items, std::string& error) {
    items.ReserveMore(text.size());
    constexpr std::size_t SignalLook = 1u << 16;  // bytes between two looks for an ending signal
    std::size_t nextLook = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i >= nextLook) {
            CheckSignal();
            nextLook = i + SignalLook;
        }
        char c = text[i];
        if (c == '\n' || c == '\r') continue;  // line breaks in a keys file mean nothing
        if (c == '\0') {
            // It would start an extended key: the next byte would arrive as its scan code.
            error = "a NUL byte at byte " + std::to_string(i + 1) + " cannot be typed";
            return false;
        }
        if (static_cast<unsigned char>(c) >= 0x80) {
            char32_t code = 0;
            std::size_t length = 0;
            if (!DecodeUtf8(text, i, code, length)) {
                error = "not UTF-8 at byte " + std::to_string(i + 1);
                return false;
            }
            if (code > 0xFF) {
                error = "character " + CodePointName(code) + " at byte " + std::to_string(i + 1) +
                        " cannot be typed: only Latin-1 characters (up to U+00FF) can";
                return false;
            }
            items.push_back({std::string(1, static_cast<char>(code)), -1});  // one ordinary key
            i += length - 1;
            continue;
        }
        if (c != '<') {
            items.push_back({std::string(1, c), -1});
            continue;
        }
        std::size_t close = text.find_first_of(">\r\n", i + 1);
        if (close == std::string_view::npos) {
            error = "unterminated key name at byte " + std::to_string(i + 1);
            return false;
        }
        if (text[close] != '>') {
            error = "line break inside the key name that starts at byte " + std::to_string(i + 1);
            return false;
        }
        std::string name = Lower(text.substr(i + 1, close - i - 1));
        i = close;
        if (name.rfind("wait ", 0) == 0) {
            std::string digits = name.substr(5);
            if (digits.empty() || digits.size() > 6 || digits.find_first_not_of("0123456789") != std::string::npos) {
                error = "bad pause <" + EscapeControlBytes(name) + ">: give whole seconds, as in <wait 5>";
                return false;
            }
            items.push_back({"", std::stoi(digits)});
            continue;
        }
        bool found = false;
        for (const NamedKey& k : NamedKeys) {
            if (k.name != name) continue;
            found = true;
            if (k.scan) items.push_back({std::string{'\0', static_cast<char>(k.scan)}, -1});
            else items.push_back({std::string(1, k.character), -1});
            break;
        }
        if (!found) {
            error = "unknown key name <" + EscapeControlBytes(name) + ">";
            return false;
        }
    }
    return true;
}

}  // namespace host
