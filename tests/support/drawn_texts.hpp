// Records every text the kit draws, with the pen's screen position.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

struct Drawn {
    int x, y;
    std::string text;
    bool operator==(const Drawn&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Drawn& d) {
    return os << "(" << d.x << "," << d.y << ",\"" << d.text << "\")";
}

inline std::vector<Drawn> DrawnTexts;

// Install with kit::SetTextHook(RecordText).
inline void RecordText(int x, int y, std::string_view text) { DrawnTexts.push_back({x, y, std::string(text)}); }

inline bool WasDrawn(const Drawn& d) {
    for (const Drawn& t : DrawnTexts)
        if (t == d) return true;
    return false;
}

// How many times the text was drawn, wherever it stood.
inline int TimesDrawn(std::string_view text) {
    int n = 0;
    for (const Drawn& t : DrawnTexts) n += t.text == text;
    return n;
}

}  // namespace testing_support
