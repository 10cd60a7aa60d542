// The two lines with which a report names a place: label and name, then the position.
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "text/text.hpp"

namespace vespra {

void DrawPointLines(int top, const std::string& label, const std::string& name, double latitude, double longitude) {
    kit::TextAlign(kit::AlignLeft, kit::AlignTop);
    ScaledMoveTo(10, top);
    kit::PenColour(ColourTable()[WindowTitle]);
    kit::DrawText(label + ":  ");
    kit::PenColour(ColourTable()[WindowText]);
    kit::DrawText(name);
    ScaledMoveTo(100, top + 10);
    kit::DrawText("( " + LatitudeText(latitude) + ", " + LongitudeText(longitude) + " )");
}

}  // namespace vespra
