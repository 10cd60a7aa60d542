// The user's settings file: one file of "key = value" lines in the XDG
// configuration directory, read at the start. Its values are read by the
// dialogs' parsers, the locator of the star prompt and the tz database, so a
// value the program would refuse when typed is refused here, naming the
// file, the line and the key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/one_based.hpp"
#include "sky/twilight.hpp"
#include "world/place.hpp"

namespace vespra::settings {

enum class Units { Kilometres, Miles };

// Which edge of the sky counts as night (the sky's own choice of edges).
using NightEdge = sky::NightEdge;

struct Settings {
    // home: as written (empty when not given); its place when it is a
    // Maidenhead locator or a latitude and longitude, nothing when it is a
    // star or a callsign to be looked up.
    std::string home;
    std::optional<Place> homePlace;
    // What the live display draws over the map.
    bool shortPath = true;
    bool longPath = true;
    bool zoneTimes = true;
    bool sunTimes = true;
    bool mufBands = true;
    Units units = Units::Kilometres;
    // Each mark's zone: "auto" (from its position) or a zone of the tz
    // database.
    OneBased<std::string, 3> markZones{{"auto", "auto", "auto"}};
    // The zone the clock shows, empty for the clock as it always was.
    std::string clockZone;
    // The sunspot number for "now" (a solar flux converted), when given.
    std::optional<double> sunspotNumber;
    // Whether the plain DISPLAY command draws the live display's extras too.
    bool displayExtras = false;
    // The sky of the live view: the edge of night on the map and of the
    // grey line, the twilight bands drawn apart, the moon and its lines.
    NightEdge nightEdge = NightEdge::Civil;
    bool twilightBands = true;
    bool moon = true;
    // Whether the live view fills the window (off: the specified screen with
    // the strip below it).
    bool wholeWindow = true;
};

// The settings, or the error: "FILE:LINE: KEY: what is wrong" (or
// "FILE: why it cannot be read" for the file as a whole).
struct SettingsAnswer {
    std::optional<Settings> settings;
    std::string error;
};

// The settings a file's text gives; `fileName` is what the errors name. A
// line is blank, a comment (its first character that is not blank is "#"),
// or "key = value". Keys are as documented (any case, blanks between words
// as one), each at most once; an unknown key is an error.
SettingsAnswer ParseSettings(std::string_view text, std::string_view fileName);

// The default file: $XDG_CONFIG_HOME/vespra/settings, or
// ~/.config/vespra/settings when XDG_CONFIG_HOME is unset, empty or not an
// absolute path; empty when neither is known.
std::string SettingsPath();

// The settings of a file. A missing file is the defaults when `named` is
// false (the default path), an error when the user named it (--settings);
// a file that cannot be read, or that is not a regular file, is an error.
SettingsAnswer ReadSettings(const std::string& path, bool named);

}  // namespace vespra::settings
