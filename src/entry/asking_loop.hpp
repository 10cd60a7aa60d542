// The asking loop every entry dialog runs: one field asked until its answer
// is valid or the user cancels.
#pragma once

#include <optional>
#include <string>

#include "entry/entry.hpp"

namespace vespra {

// Asks the field on the row with the prompt and hands the typed text to
// parse, which gives the value or nothing.  A refused answer shows the
// message until Esc and the same field is asked again, empty, without limit.
// Gives the first value parsed, or nothing when the field was cancelled.
template <typename Parse>
auto AskUntilValid(int row, const std::string& prompt, const std::string& message, Parse parse)
    -> decltype(parse(std::string())) {
    for (;;) {
        const std::optional<std::string> text = EditField(row, prompt);
        if (!text) return std::nullopt;
        if (auto value = parse(*text)) return value;
        ShowMessage(message);
    }
}

}  // namespace vespra
