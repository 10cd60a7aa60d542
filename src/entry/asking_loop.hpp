// The asking loop every entry dialog runs: one field asked until its answer
// is valid or the user cancels.
#pragma once

#include <string>

#include "entry/entry.hpp"
#include "menu/menu.hpp"

namespace vespra {

// Asks the field on the row with the prompt; unless the field was cancelled,
// hands the typed text to judge, which clears or sets InvalidFlag.  A refused
// answer shows the message until Esc and the same field is asked again,
// empty, without limit.  Ends with InvalidFlag clear or CancelFlag set.
template <typename Judge>
void AskUntilValid(int row, const std::string& prompt, const std::string& message, Judge judge) {
    do {
        const std::string text = EditField(row, prompt);
        if (!CancelFlag) {
            judge(text);
            if (InvalidFlag) ShowMessage(message);
        }
    } while (InvalidFlag && !CancelFlag);
}

}  // namespace vespra
