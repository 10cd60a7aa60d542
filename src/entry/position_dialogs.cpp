// The entry dialogs for a position: a latitude and a longitude typed in, or a
// stored location looked up by name.
#include <optional>
#include <string>

#include "entry/asking_loop.hpp"
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "screen/screen.hpp"
#include "stars/stars.hpp"

namespace vespra {

void AskLatitude(double& latitude) {
    WriteWindowLine(8, "a LATITUDE is entered as a number of");
    WriteWindowLine(9, "degrees in NorthSouth Notation:");
    WriteWindowLine(10, "[90S..0..90N] or [-90..0..+90]");
    AskUntilValid(5, " Latitude [90S..0..90N]:", "CAN`T: invalid LATITUDE",
                  [&](const std::string& text) { latitude = ParseLatitude(text); });
}

void AskLongitude(double& longitude) {
    ClearWindowLower();
    WriteWindowLine(8, "a LONGITUDE is entered as a number of");
    WriteWindowLine(9, "degrees in EastWest Notation:");
    WriteWindowLine(10, "[180E..0..180W] or [-180..0..+180]");
    AskUntilValid(6, " Longitude [180E..0..180W]:", "CAN`T: invalid LONGITUDE",
                  [&](const std::string& text) { longitude = ParseLongitude(text); });
}

void AskUniqueLocation(const std::string& title, double& latitude, double& longitude) {
    OpenEntryWindow(title + "-ENTER UNIQUE DATA");
    WriteWindowLine(2, "Please enter a unique location --");
    WriteWindowLine(3, "consisting of Longitude and Latitude");
    // The latitude is asked first, although the introduction names the longitude first.
    AskLatitude(latitude);
    if (!CancelFlag) AskLongitude(longitude);
}

std::optional<Place> AskStar(const std::string& title) {
    OpenEntryWindow(title + "-ENTER STAR");
    WriteWindowLine(2, "Please enter a Stored Location --");
    WriteWindowLine(3, "  ");
    WriteWindowLine(8, "type in a Country Name,");
    WriteWindowLine(9, "DXCC prefix, or \"Zone\" and number.");
    for (;;) {
        const std::string typed = EditField(5, " Star Name:", FieldKeys::StarName);
        if (CancelFlag) return std::nullopt;
        // A callsign's name fits the location panel of the layout in use.
        StarResolution found = ResolveStarText(typed, HiRes ? PanelNameLength : NarrowPanelNameLength);
        if (found.place) return std::move(found.place);
        ShowMessage(found.message);
    }
}

}  // namespace vespra
