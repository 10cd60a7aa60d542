// "GREAT Circle Bearing" and its report: bearing, long path and distance
// from the transmitter to the receiver.
#include <optional>
#include <string>
#include <utility>

#include "entry/entry.hpp"
#include "locations/locations.hpp"
#include "menu/menu.hpp"
#include "path/path.hpp"
#include "platform/kit.hpp"
#include "screen/screen.hpp"
#include "text/text.hpp"

namespace vespra {

namespace {

// The text right-aligned in a field of the width; a longer text widens it.
std::string FieldText(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string FieldText(int n, std::size_t width) { return FieldText(IntegerText(n), width); }

// A bearing, or the MUF report's "--" where no direction exists.
std::string BearingText(const GreatCircle& path, int degrees) {
    return FieldText(path.bearingDefined ? IntegerText(degrees) : std::string(NoBearingText), 4);
}

void DrawLine(int x, int y, const std::string& text) {
    ScaledMoveTo(x, y);
    kit::DrawText(text);
}

}  // namespace

void GreatCircleReport(const PathEnds& ends) {
    const Place& from = ends.transmitter;
    const Place& to = ends.receiver;
    MenuScreen();
    kit::DrawText("GREAT CIRCLE BEARING");

    // "TRANSMITER" is the report's label as it always read.
    DrawPointLines(50, "TRANSMITER", from.name, from.latitude, from.longitude);
    DrawPointLines(70, "  RECEIVER", to.name, to.latitude, to.longitude);

    // The point lines leave the text left-aligned in WindowText.
    const GreatCircle path = GreatCirclePath(from.latitude, from.longitude, to.latitude, to.longitude);
    DrawLine(10, 100, "Bearing is:" + BearingText(path, path.bearing) + " Degrees");
    DrawLine(10, 110, "LongPath is:" + BearingText(path, path.longPath) + " Degrees");
    DrawLine(10, 130, "Great Circle distance is:");
    DrawLine(20, 140, FieldText(path.kilometres, 6) + " kilometers");
    DrawLine(20, 150, FieldText(path.nauticalMiles, 6) + " nautical miles");
    DrawLine(20, 160, FieldText(path.statuteMiles, 6) + " statute miles");

    PressEscToContinue();
}

void GreatCircleCommand() {
    std::optional<Place> transmitter = WhereMenu("TRANSMITTER");
    if (!transmitter) return;
    std::optional<Place> receiver = WhereMenu("RECEIVER");
    if (!receiver) return;
    GreatCircleReport({std::move(*transmitter), std::move(*receiver)});
}

}  // namespace vespra
