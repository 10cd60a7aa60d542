// The BIOS keyboard: a key-waiting test and a key read that gives an
// extended key as 0 followed by its scan code.
#pragma once

#include <string_view>

namespace bios {

bool KeyPressed();
char ReadKey();

// Tests only: bytes that are waiting at once, typed ahead of the program.
void TypeAhead(std::string_view bytes);
void ClearKeyboard();

}  // namespace bios
