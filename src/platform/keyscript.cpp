#include "platform/keyscript.hpp"

#include <array>
#include <cctype>

namespace host {
namespace {

struct NamedKey {
    std::string_view name;
    int scan;  // 0: an ordinary character, given by `character`
    char character;
};

constexpr std::array<NamedKey, 25> NamedKeys{{
    {"enter", 0, '\r'}, {"esc", 0, 27}, {"bksp", 0, 8}, {"tab", 0, 9}, {"lt", 0, '<'},
    {"f1", 59, 0}, {"f2", 60, 0}, {"f3", 61, 0}, {"f4", 62, 0}, {"f5", 63, 0},
    {"f6", 64, 0}, {"f7", 65, 0}, {"f8", 66, 0}, {"f9", 67, 0}, {"f10", 68, 0},
    {"up", 72, 0}, {"down", 80, 0}, {"left", 75, 0}, {"right", 77, 0},
    {"home", 71, 0}, {"end", 79, 0}, {"pgup", 73, 0}, {"pgdn", 81, 0},
    {"ins", 82, 0}, {"del", 83, 0},
}};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

bool ParseKeyScript(std::string_view text, std::vector<ScriptItem>& items, std::string& error) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r') continue;  // line breaks in a keys file mean nothing
        if (c != '<') {
            items.push_back({std::string(1, c), -1});
            continue;
        }
        std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            error = "unterminated key name at position " + std::to_string(i + 1);
            return false;
        }
        std::string name = Lower(text.substr(i + 1, close - i - 1));
        i = close;
        if (name.rfind("wait ", 0) == 0) {
            std::string digits = name.substr(5);
            if (digits.empty() || digits.size() > 6 ||
                digits.find_first_not_of("0123456789") != std::string::npos) {
                error = "bad pause <" + name + ">: give whole seconds, as in <wait 5>";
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
            error = "unknown key name <" + name + ">";
            return false;
        }
    }
    return true;
}

}  // namespace host
