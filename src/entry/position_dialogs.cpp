// The entry dialogs for a position: a latitude and a longitude typed in, or a
// stored location looked up by name.
#include <optional>
#include <string>

#include "entry/asking_loop.hpp"
#include "entry/entry.hpp"
#include "screen/screen.hpp"
#include "stars/stars.hpp"

namespace vespra {

std::optional<double> AskLatitude() {
    WriteWindowLine(8, "a LATITUDE is entered as a number of");
    WriteWindowLine(9, "degrees in NorthSouth Notation:");
    WriteWindowLine(10, "[90S..0..90N] or [-90..0..+90]");
    return AskUntilValid(5, " Latitude [90S..0..90N]:", "CAN`T: invalid LATITUDE",
                         [](const std::string& text) { return ParseLatitude(text); });
}

std::optional<double> AskLongitude() {
    ClearWindowLower();
    WriteWindowLine(8, "a LONGITUDE is entered as a number of");
    WriteWindowLine(9, "degrees in EastWest Notation:");
    WriteWindowLine(10, "[180E..0..180W] or [-180..0..+180]");
    return AskUntilValid(6, " Longitude [180E..0..180W]:", "CAN`T: invalid LONGITUDE",
                         [](const std::string& text) { return ParseLongitude(text); });
}

std::optional<Place> AskUniqueLocation(const std::string& title) {
    OpenEntryWindow(title + "-ENTER UNIQUE DATA");
    WriteWindowLine(2, "Please enter a unique location --");
    WriteWindowLine(3, "consisting of Longitude and Latitude");
    // The latitude is asked first, although the introduction names the longitude first.
    const std::optional<double> latitude = AskLatitude();
    if (!latitude) return std::nullopt;
    const std::optional<double> longitude = AskLongitude();
    if (!longitude) return std::nullopt;
    return Place{*latitude, *longitude, "UNIQUE"};
}

std::optional<Place> AskStar(const std::string& title) {
    OpenEntryWindow(title + "-ENTER STAR");
    WriteWindowLine(2, "Please enter a Stored Location --");
    WriteWindowLine(3, "  ");
    WriteWindowLine(8, "type in a Country Name,");
    WriteWindowLine(9, "DXCC prefix, or \"Zone\" and number.");
    for (;;) {
        const std::optional<std::string> typed = EditField(5, " Star Name:", FieldKeys::StarName);
        if (!typed) return std::nullopt;
        // A callsign's name fits the location panel of the layout in use.
        StarResolution found = ResolveStarText(*typed, HiRes() ? PanelNameLength : NarrowPanelNameLength);
        if (found.place) return std::move(found.place);
        ShowMessage(found.message);
    }
}

}  // namespace vespra
