// The text screen: 80 columns by 25 rows, cursor counted from 1. Everything
// written also goes to standard output (with cursor positioning only when
// that is a terminal) and into the transcript.
#pragma once

#include <string>
#include <string_view>

namespace textscreen {

void ClearScreen();
void GotoXY(int column, int row);
void Write(std::string_view text);
void WriteLn(std::string_view text = "");
// Reads one line typed by the user; the line end is not part of it. End of
// input counts as an empty line.
std::string ReadLn();

}  // namespace textscreen
