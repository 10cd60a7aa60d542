#include "display/display.hpp"

namespace vespra {

void Display() {}
void ClearAndStrips() {}
void DrawMap() {}
void DrawEquator() {}
void DrawMarksAndPanels() {}
void DrawMagnifier() {}
bool MoveMagnifier(int) { return false; }
void InvertCell(int, int) {}
void RotateGlobe() {}

}  // namespace vespra
