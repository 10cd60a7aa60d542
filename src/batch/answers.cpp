// The batch requests and their answers: each argument read by the parser its
// dialog uses, each figure computed by the function its report uses.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "batch/batch.hpp"
#include "civil/civil.hpp"
#include "disk/disk.hpp"
#include "entry/entry.hpp"
#include "menu/menu.hpp"
#include "muf/muf.hpp"
#include "path/path.hpp"
#include "platform/dos.hpp"
#include "platform/host.hpp"
#include "sky/grey_line.hpp"
#include "sky/moon.hpp"
#include "sky/sun_position.hpp"
#include "stars/stars.hpp"
#include "sun/sun.hpp"
#include "text/text.hpp"
#include "zones/zones.hpp"

namespace vespra::batch {
namespace {

// Turns one request's words into a table. Answer picks the request by its first word, and the
// matching function checks the word count, reads its arguments in order, has the computing
// functions supply the figures and packs them into cells under named fields. ReadPlace and
// ReadDate are shared: they filter a word as the entry field would, run the parser and then look
// at InvalidFlag, which has to be read before another parse can change it. The first bad argument
// leaves as a RequestError, so a caller gets a whole table or none. Star files are opened only
// when a place is given as a key.
const char* PlaceForms =
    "LAT,LON as the dialogs take them (40.7N,74W or 40.7,-74: latitude 90S..90N, longitude 180W..180E)"
    " or a star key as the star prompt takes it (a country name, a prefix, ZONE and a number, a Maidenhead"
    " locator or a callsign: JAPAN, G, ZONE5, FN31PR, W1AW)";

// Never returns, so callers go on below it with values that passed. Month 13 in a sun request
// gives: sun: MONTH "13" is not accepted; it takes a whole number 1..12.
[[noreturn]] void Refuse(const std::string& request, const std::string& argument, const std::string& word,
                         const std::string& forms) {
    throw RequestError{request + ": " + argument + " \"" + word + "\" is not accepted; it takes " + forms};
}

Cell TextCell(std::string text) { return {Cell::Kind::Text, std::move(text)}; }
Cell NumberCell(std::string text) { return {Cell::Kind::Number, std::move(text)}; }
// The kind is what JSON goes by to write null; the text is what text and CSV output print.
Cell NoValue() { return {Cell::Kind::None, std::string(NoBearingText)}; }

// A number without the trailing zeros of its decimals: 40.7, -74, 0.
std::string Decimal(double x, int decimals) {
    std::string text = RealText(x, 0, decimals);
    // Zeros are cut only behind a point; without this test a 100 with no decimals would shrink to
    // 1. With four decimals, 40.7000 becomes 40.7, and -74.0000 becomes "-74." and then loses the
    // point too.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative value rounds to -0.0000, which the trimming turns into -0.
    if (text == "-0") text = "0";
    return text;
}

// The text as the entry field would have taken it: letters upper-cased, only
// letters, digits, "+", "-", "." and blanks kept (and "/", which a star
// prompt's field takes, when `slash`), at most 80 characters.
// `dropped` tells whether a character was left out.
std::string AsTyped(const std::string& word, bool& dropped, bool slash = false) {
    std::string typed;
    dropped = false;
    for (char c : word) {
        const unsigned char u = static_cast<unsigned char>(c);
        if ((std::isalnum(u) || c == '+' || c == '-' || c == '.' || c == ' ' || (slash && c == '/')) &&
            typed.size() < 80)
            typed.push_back(static_cast<char>(std::toupper(u)));
        else dropped = true;
    }
    return typed;
}

// A figure as typed: a character the field would have dropped makes it
// another figure ("1/5" would read 15), so such a word is refused (empty).
std::string AsTyped(const std::string& word) {
    // Callers test the result for being blank next to InvalidFlag; that test is what turns a
    // dropped character into a refusal, so it must stay even where the parser accepts an empty
    // text. A word over 80 characters is refused the same way.
    bool dropped = false;
    std::string typed = AsTyped(word, dropped);
    return dropped ? std::string() : typed;
}

// A figure is read to ParsedTextMax characters, as a dialog reads it; a
// longer one is refused by name, never cut.
void CheckLength(const std::string& request, const std::string& argument, const std::string& word,
                 const std::string& part, const std::string& forms) {
    if (part.size() > ParsedTextMax)
        throw RequestError{request + ": " + argument + " \"" + word + "\" is not accepted: " +
                           (part.size() == word.size() ? "it" : "\"" + part + "\"") + " is longer than the " +
                           std::to_string(ParsedTextMax) + " characters a figure is read to; it takes " + forms};
}

// The star files, opened the first time a star key is looked up. A file that
// is not there is named here, before the star files' own report would end the
// program.
void EnsureStarFiles(const std::string& request) {
    static bool open = false;
    if (open) return;
    std::string path;
    for (const char* name : {"RUDEZOD.DAT", "RUDEZOD.NDX"})
        if (dos::ResolveName(DataDiskFile(name), path) != dos::NameFound::Present)
            throw StarFilesError{request + ": no " + std::string(name) +
                                 " file on the data disk, so no star key can be looked up"};
    OpenStarFiles();
    open = true;
}

Place ReadPlace(const std::string& request, const std::string& argument, const std::string& word) {
    if (const auto comma = word.find(','); comma != std::string::npos) {
        CheckLength(request, argument, word, word.substr(0, comma), PlaceForms);
        CheckLength(request, argument, word, word.substr(comma + 1), PlaceForms);
        const std::string latText = AsTyped(word.substr(0, comma)), lonText = AsTyped(word.substr(comma + 1));
        const std::optional<double> latitude = ParseLatitude(latText), longitude = ParseLongitude(lonText);
        if (!latitude || !longitude) Refuse(request, argument, word, PlaceForms);
        return {*latitude, *longitude, "UNIQUE"};
    }
    // A key loses what the star prompt's field drops, as typed: CEUTA & MELILLA
    // arrives as CEUTA  MELILLA; W1AW/KH6 keeps its "/".
    bool dropped = false;
    const std::string typed = AsTyped(word, dropped, true);
    if (TrimBlanks(typed).empty()) Refuse(request, argument, word, PlaceForms);
    EnsureStarFiles(request);
    const StarResolution found = ResolveStarText(typed);
    if (found.place) return *found.place;
    throw NoStarFound{
        {request + ": " + argument + " \"" + word + "\" finds no star: " + found.reason + "; it takes " + PlaceForms},
        found.reason};
}

MonthDay ReadDate(const std::string& request, const std::string& monthWord, const std::string& dayWord) {
    CheckLength(request, "MONTH", monthWord, monthWord, "a whole number 1..12");
    CheckLength(request, "DAY", dayWord, dayWord, "a day of the month: 1..31, 30 or 28 (never February 29th)");
    const std::string monthText = AsTyped(monthWord), dayText = AsTyped(dayWord);
    const std::optional<int> month = ParseWholeNumber(monthText, 0, 1, 12);
    if (!month) Refuse(request, "MONTH", monthWord, "a whole number 1..12");
    const std::optional<int> day = ParseDay(dayText, 0, *month);
    if (!day) Refuse(request, "DAY", dayWord, "a day of the month: 1..31, 30 or 28 (never February 29th)");
    return {*month, *day};
}

std::string Lower(std::string word) {
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

// Gives three cells, in the order name, latitude, longitude; callers must list their field names
// in that order.
std::vector<Cell> PlaceCells(const Place& place) {
    return {TextCell(place.name), NumberCell(Decimal(place.latitude, 4)), NumberCell(Decimal(place.longitude, 4))};
}

// The zone of a place by the data disk's zone table; a missing or damaged
// table is the request's error.
ZoneAnswer PlaceZone(const std::string& request, const Place& place) {
    static bool loaded = false;
    if (!loaded) LoadZoneTable(DataDiskFile("ZONES.DAT"));
    loaded = true;
    const std::optional<ZoneAnswer> zone = ZoneAt(place.latitude, place.longitude);
    if (!zone) throw RequestError{request + ": no zone for the place: " + ZoneTableFault()};
    return *zone;
}

// A place's civil time at an instant; a zone the database cannot answer for
// is the request's error.
civil::CivilTime PlaceTime(const std::string& request, const std::string& zone, std::int64_t unixSeconds) {
    const civil::CivilAnswer answer = civil::CivilTimeAt(zone, unixSeconds);
    if (!answer.time) throw RequestError{request + ": " + answer.verdict.message};
    return *answer.time;
}

// "2026-06-21 14:00", the year in four digits as a DATE is written
// ("0001-01-01 05:42").
std::string DateTimeText(int year, int month, int day, int hour, int minute) {
    std::string yearText = std::to_string(year);
    if (year >= 0 && yearText.size() < 4) yearText.insert(0, 4 - yearText.size(), '0');
    return yearText + "-" + TwoDigitText(month) + "-" + TwoDigitText(day) + " " + TwoDigitText(hour) + ":" +
           TwoDigitText(minute);
}

// The day since 1970 of a date written YYYY-MM-DD: four digits, two and two
// between the dashes, nothing else; nothing for any other word or for a day
// the calendar lacks (2026-02-29).
std::optional<long> DayOfDateWord(const std::string& word) {
    if (word.size() != 10) return std::nullopt;
    for (std::size_t at = 0; at < word.size(); ++at)
        if (at == 4 || at == 7 ? word[at] != '-' : !std::isdigit(static_cast<unsigned char>(word[at])))
            return std::nullopt;
    const int year = std::stoi(word.substr(0, 4)), month = std::stoi(word.substr(5, 2)),
              day = std::stoi(word.substr(8, 2));
    const long days = dos::DaysFromCivil(year, month, day);
    const dos::Date back = dos::CivilFromDays(days);
    if (year < 1 || month < 1 || month > 12 || back.day != day || back.month != month) return std::nullopt;
    return days;
}

// The minutes since midnight of a time written HH:MM, 00:00 to 23:59.
std::optional<int> MinuteOfTimeWord(const std::string& word) {
    if (word.size() != 5 || word[2] != ':') return std::nullopt;
    for (std::size_t at : {0, 1, 3, 4})
        if (!std::isdigit(static_cast<unsigned char>(word[at]))) return std::nullopt;
    const int hour = std::stoi(word.substr(0, 2)), minute = std::stoi(word.substr(3, 2));
    if (hour > 23 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

constexpr const char* InstantForms = "a GMT date and time, YYYY-MM-DD HH:MM (2026-06-21 14:00)";

Table AnswerSun(const std::vector<std::string>& words) {
    const Place place = ReadPlace("sun", "PLACE", words[1]);
    const MonthDay date = ReadDate("sun", words[2], words[3]);
    double zoneHours = 0;
    if (words.size() == 5 && Lower(words[4]) == "local") {
        // The place's own zone, its offset at noon GMT that day of this year.
        const ZoneAnswer zone = PlaceZone("sun", place);
        const dos::Date today = dos::CivilFromDays(static_cast<long>(civil::NowOnTheProgramClock() / 86400));
        const std::int64_t noon = dos::DaysFromCivil(today.year, date.month, date.day) * 86400LL + 43200;
        zoneHours = PlaceTime("sun", zone.zone, noon).offsetSeconds / 3600.0;
    } else if (words.size() == 5) {
        CheckLength("sun", "ZONE", words[4], words[4], "whole hours added to GMT, -23..23 (-5 for New York in winter)");
        const std::string zoneText = AsTyped(words[4]);
        const std::optional<int> zone = ParseWholeNumber(zoneText, 0, -23, 23);
        if (!zone)
            Refuse("sun", "ZONE", words[4],
                   "whole hours added to GMT, -23..23 (-5 for New York in winter), or local for the place's own zone");
        zoneHours = *zone;
    }
    const double dayOfYear = DayOfYear(date.month, date.day);
    const double zone = zoneHours * 3600.0;
    const SunEventTimes rise = SunEvent(SunEventKind::Rise, place.latitude, place.longitude, dayOfYear, zone);
    const SunEventTimes set = SunEvent(SunEventKind::Set, place.latitude, place.longitude, dayOfYear, zone);
    auto time = [](const SunEventTimes& e, double seconds) {
        return e.found ? TextCell(TimeText(seconds)) : NoValue();
    };
    std::string reason;
    if (!rise.found && !set.found) reason = "no sunrise or sunset that day";
    else if (!rise.found) reason = "no sunrise that day";
    else if (!set.found) reason = "no sunset that day";
    Table t;
    t.fields = {"place",    "latitude", "longitude", "date",     "zone",
                "rise_gmt", "set_gmt",  "rise_zone", "set_zone", "reason"};
    std::vector<Cell> row = PlaceCells(place);
    row.insert(row.end(), {TextCell(DateText(dayOfYear)), NumberCell(Decimal(zoneHours, 2)),
                           time(rise, rise.gmtSeconds), time(set, set.gmtSeconds), time(rise, rise.localSeconds),
                           time(set, set.localSeconds), TextCell(reason)});
    t.rows.push_back(std::move(row));
    return t;
}

Table AnswerMuf(const std::vector<std::string>& words) {
    const PathEnds ends{ReadPlace("muf", "transmitter PLACE", words[1]), ReadPlace("muf", "receiver PLACE", words[2])};
    // As the MUF command: no prediction from a point to itself.
    if (ends.transmitter.latitude == ends.receiver.latitude && ends.transmitter.longitude == ends.receiver.longitude)
        throw RequestError{"muf: receiver PLACE \"" + words[2] +
                           "\" stands where the transmitter does; the two ends must differ (Transmitter=Receiver)"};
    const MonthDay date = ReadDate("muf", words[3], words[4]);
    CheckLength("muf", "SOLAR", words[5], words[5], "a sunspot number 0..250 (100 or 100N) or a solar flux 66F..245F");
    const std::string solarText = AsTyped(words[5]);
    const std::optional<double> sunspots = ParseSunspot(solarText);
    if (!sunspots) Refuse("muf", "SOLAR", words[5], "a sunspot number 0..250 (100 or 100N) or a solar flux 66F..245F");
    Table t;
    t.fields = {"transmitter", "receiver", "date", "sunspots", "hour", "muf_mhz", "reason"};
    const std::string shownDate = DateText(DayOfYear(date.month, date.day));
    for (int hour = 0; hour < 24; ++hour) {
        const std::optional<double> muf = MufForHour(ends, date, SolarFigure{*sunspots}, hour);
        t.rows.push_back(
            {TextCell(ends.transmitter.name), TextCell(ends.receiver.name), TextCell(shownDate),
             NumberCell(Decimal(*sunspots, 2)), NumberCell(TwoDigitText(hour)),
             muf ? NumberCell(TrimBlanks(MufText(muf))) : NoValue(),
             TextCell(muf ? ""
                          : "the path cannot be computed this hour (antipodal ends or a control point at a pole)")});
    }
    return t;
}

Table AnswerPath(const std::vector<std::string>& words) {
    const Place from = ReadPlace("path", "transmitter PLACE", words[1]);
    const Place to = ReadPlace("path", "receiver PLACE", words[2]);
    const GreatCircle g = GreatCirclePath(from.latitude, from.longitude, to.latitude, to.longitude);
    Table t;
    t.fields = {"transmitter", "receiver", "bearing_deg", "long_path_deg", "km", "nmi", "mi", "reason"};
    t.rows.push_back(
        {TextCell(from.name), TextCell(to.name), g.bearingDefined ? NumberCell(IntegerText(g.bearing)) : NoValue(),
         g.bearingDefined ? NumberCell(IntegerText(g.longPath)) : NoValue(), NumberCell(IntegerText(g.kilometres)),
         NumberCell(IntegerText(g.nauticalMiles)), NumberCell(IntegerText(g.statuteMiles)),
         TextCell(g.bearingDefined ? ""
                                   : "no direction: the ends are the same or opposite points, or the "
                                     "transmitter is at a pole")});
    return t;
}

const char* WayForms = "short, long or both (in any case)";
const char* StepForms = "the most kilometres between points along the path, 5..20000 (100 when left out)";

// The points of the short path, the long path or both, KM apart at
// most (evenly spaced along each path, the ends as given): a row a point,
// and a feature a path for GeoJSON.
Table AnswerPathPoints(const std::vector<std::string>& words) {
    const Place from = ReadPlace("path-points", "transmitter PLACE", words[1]);
    const Place to = ReadPlace("path-points", "receiver PLACE", words[2]);
    std::vector<PathWay> ways{PathWay::Short, PathWay::Long};
    if (words.size() > 3) {
        const std::string way = Lower(words[3]);
        if (way == "short") ways = {PathWay::Short};
        else if (way == "long") ways = {PathWay::Long};
        else if (way != "both") Refuse("path-points", "WAY", words[3], WayForms);
    }
    double stepKm = 100;
    if (words.size() > 4) {
        CheckLength("path-points", "KM", words[4], words[4], StepForms);
        const std::optional<double> step = ParseRealNumber(AsTyped(words[4]), 0, 5, 20000);
        if (!step) Refuse("path-points", "KM", words[4], StepForms);
        stepKm = *step;
    }
    Table t;
    t.fields = {"transmitter", "receiver", "way", "point", "latitude", "longitude", "km", "reason"};
    for (const PathWay way : ways) {
        const std::optional<PathArc> arc = PathArcOf(from.latitude, from.longitude, to.latitude, to.longitude, way);
        const std::vector<GlobePoint> points = GreatCirclePoints(from.latitude, from.longitude, to.latitude,
                                                                 to.longitude, stepKm / KilometresPerDegree, way);
        if (!arc || points.size() < 2) continue;  // the parsers give finite figures: never
        const std::string wayName = way == PathWay::Short ? "short" : "long";
        const double km = arc->arc * 180 / std::numbers::pi * KilometresPerDegree;
        const std::string reason =
            arc->directionGiven
                ? ""
                : std::string(
                      "no direction between the same or opposite ends: the path follows the transmitter's "
                      "meridian ") +
                      (way == PathWay::Short ? "northwards" : "southwards");
        const double steps = static_cast<double>(points.size() - 1);
        for (std::size_t i = 0; i < points.size(); ++i)
            t.rows.push_back({TextCell(from.name), TextCell(to.name), TextCell(wayName), NumberCell(std::to_string(i)),
                              NumberCell(Decimal(points[i].latitude, 4)), NumberCell(Decimal(points[i].longitude, 4)),
                              NumberCell(Decimal(km * static_cast<double>(i) / steps, 0)), TextCell(reason)});
        t.features.push_back({{"transmitter", "receiver", "way", "km", "points", "reason"},
                              {TextCell(from.name), TextCell(to.name), TextCell(wayName), NumberCell(Decimal(km, 0)),
                               NumberCell(std::to_string(points.size())), TextCell(reason)},
                              points});
    }
    return t;
}

// A key that finds nothing is an answer too: no name and no position, and
// the reason.
Table AnswerStar(const std::vector<std::string>& words) {
    Table t;
    t.fields = {"key", "name", "latitude", "longitude", "reason"};
    std::vector<Cell> row{TextCell(words[1])};
    try {
        const Place star = ReadPlace("star", "KEY", words[1]);
        for (Cell& c : PlaceCells(star)) row.push_back(std::move(c));
        row.push_back(TextCell(""));
    } catch (const NoStarFound& e) {
        row.insert(row.end(), {NoValue(), NoValue(), NoValue(), TextCell(e.reason)});
    }
    t.rows.push_back(std::move(row));
    return t;
}

// The instant of a request's optional DATE TIME, words[at] and words[at + 1]
// (YYYY-MM-DD HH:MM, in GMT), or the program clock's when they are left out.
std::int64_t ReadInstant(const std::string& request, const std::vector<std::string>& words, std::size_t at) {
    if (words.size() == at) return civil::NowOnTheProgramClock();
    if (words.size() != at + 2) throw RequestError{request + ": the time is two words, " + InstantForms};
    const std::optional<long> day = DayOfDateWord(words[at]);
    const std::optional<int> minute = MinuteOfTimeWord(words[at + 1]);
    if (!day || !minute)
        throw RequestError{request + ": \"" + words[at] + " " + words[at + 1] + "\" is not accepted: it takes " +
                           std::string(InstantForms)};
    return *day * 86400LL + *minute * 60LL;
}

// "2026-06-21 14:00" of an instant.
std::string InstantText(std::int64_t instant) {
    const long days = dos::DayOfInstant(instant);
    const dos::Date d = dos::CivilFromDays(days);
    const std::int64_t second = instant - days * 86400LL;
    return DateTimeText(d.year, d.month, d.day, static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60));
}

Table AnswerZone(const std::vector<std::string>& words) {
    const Place place = ReadPlace("zone", "PLACE", words[1]);
    const std::int64_t instant = ReadInstant("zone", words, 2);
    const ZoneAnswer zone = PlaceZone("zone", place);
    const civil::CivilTime local = PlaceTime("zone", zone.zone, instant);
    Table t;
    t.fields = {"place", "latitude", "longitude", "time_zone",    "at_sea",
                "gmt",   "local",    "offset",    "abbreviation", "dst"};
    std::vector<Cell> row = PlaceCells(place);
    row.insert(row.end(), {TextCell(zone.zone), TextCell(zone.atSea ? "yes" : "no"), TextCell(InstantText(instant)),
                           TextCell(DateTimeText(local.year, local.month, local.day, local.hour, local.minute)),
                           TextCell(ZoneOffsetText(local.offsetSeconds)), TextCell(local.abbreviation),
                           TextCell(local.daylightSaving ? "yes" : "no")});
    t.rows.push_back(std::move(row));
    return t;
}

// The sun of the minute: its declination, the subsolar point and the
// equation of time.
Table AnswerSkySun(const std::vector<std::string>& words) {
    const std::int64_t instant = ReadInstant("sky-sun", words, 1);
    // Every instant a request can name lies within the formulas' reach.
    const std::optional<sky::SunPosition> sun = sky::SunAt(static_cast<double>(instant));
    Table t;
    t.fields = {"gmt", "declination_deg", "subsolar_lat", "subsolar_lon", "equation_of_time_min"};
    if (!sun) {
        t.rows.push_back({TextCell(InstantText(instant)), NoValue(), NoValue(), NoValue(), NoValue()});
        return t;
    }
    t.rows.push_back({TextCell(InstantText(instant)), NumberCell(Decimal(sun->declination, 4)),
                      NumberCell(Decimal(sun->subsolarLatitude, 4)), NumberCell(Decimal(sun->subsolarLongitude, 4)),
                      NumberCell(Decimal(sun->equationOfTime, 3))});
    return t;
}

// An instant given in seconds with their fraction, the minutes truncated.
std::string MinuteText(double unixSeconds) {
    return InstantText(static_cast<std::int64_t>(std::floor(unixSeconds / 60)) * 60);
}

constexpr const char* DayForms = "a GMT date, YYYY-MM-DD (2026-06-21)";

// A GMT date, YYYY-MM-DD, as the Unix seconds of its midnight.
std::int64_t ReadDay(const std::string& request, const std::string& word) {
    const std::optional<long> day = DayOfDateWord(word);
    if (!day) throw RequestError{request + ": \"" + word + "\" is not accepted: it takes " + std::string(DayForms)};
    return *day * 86400LL;
}

std::int64_t DayStart(std::int64_t instant) { return dos::DayOfInstant(instant) * 86400LL; }

// The moon now (or at a GMT date and time) and at the place, with the rise
// and set of that UTC day.
Table AnswerMoon(const std::vector<std::string>& words) {
    const Place place = ReadPlace("moon", "PLACE", words[1]);
    const std::int64_t instant = ReadInstant("moon", words, 2);
    const double t = static_cast<double>(instant);
    const sky::MoonPosition moon = sky::MoonAt(t);
    const sky::MoonSky seen = sky::MoonSkyAt(t, place.latitude, place.longitude);
    const std::int64_t day = DayStart(instant);
    const sky::MoonRiseSet events = sky::MoonRiseSetOn(static_cast<double>(day), place.latitude, place.longitude);
    auto time = [day](const std::vector<double>& at) {
        return at.empty() ? NoValue() : TextCell(TimeText(at.front() - static_cast<double>(day)));
    };
    std::string reason;
    if (events.kind == sky::MoonDay::AlwaysUp) reason = "always up that day";
    else if (events.kind == sky::MoonDay::AlwaysDown) reason = "always down that day";
    else if (events.rises.empty()) reason = "no moonrise that day";
    else if (events.sets.empty()) reason = "no moonset that day";
    Table t2;
    t2.fields = {"place",       "latitude", "longitude",   "gmt",         "sublunar_lat", "sublunar_lon",
                 "ra",          "dec",      "distance_km", "illuminated", "phase",        "altitude_deg",
                 "azimuth_deg", "rise",     "set",         "reason"};
    std::vector<Cell> row = PlaceCells(place);
    row.insert(row.end(),
               {TextCell(InstantText(instant)), NumberCell(Decimal(moon.sublunarLatitudeDeg, 4)),
                NumberCell(Decimal(moon.sublunarLongitudeDeg, 4)), NumberCell(Decimal(moon.rightAscensionDeg, 4)),
                NumberCell(Decimal(moon.declinationDeg, 4)), NumberCell(Decimal(moon.distanceKm, 0)),
                NumberCell(Decimal(moon.illuminatedFraction, 3)), TextCell(moon.waxing ? "waxing" : "waning"),
                NumberCell(Decimal(seen.altitudeDeg, 2)), NumberCell(Decimal(seen.azimuthDeg, 2)), time(events.rises),
                time(events.sets), TextCell(reason)});
    t2.rows.push_back(std::move(row));
    return t2;
}

// The windows of a UTC day when the moon is up at both places: a row a
// window, or one row with the reason when there is none.
Table AnswerEme(const std::vector<std::string>& words) {
    const Place first = ReadPlace("eme", "PLACE", words[1]);
    const Place second = ReadPlace("eme", "PLACE", words[2]);
    const std::int64_t day = ReadDay("eme", words[3]);
    const auto start = static_cast<double>(day);
    const std::vector<sky::MoonWindow> windows =
        sky::MutualMoonWindows(start, 86400, first.latitude, first.longitude, second.latitude, second.longitude);
    Table t;
    t.fields = {"place", "other", "day", "from", "to", "minutes", "reason"};
    std::string dayText = InstantText(day);
    dayText.resize(dayText.find(' '));
    for (const sky::MoonWindow& w : windows) {
        const double minutes = std::floor(w.to / 60) - std::floor(w.from / 60);
        t.rows.push_back({TextCell(first.name), TextCell(second.name), TextCell(dayText), TextCell(MinuteText(w.from)),
                          TextCell(MinuteText(w.to)), NumberCell(Decimal(minutes, 0)), TextCell("")});
    }
    if (windows.empty()) {
        std::string reason = "the moon is never up at both places at once that day";
        for (const auto& [place, which] : {std::pair{&first, "first"}, std::pair{&second, "second"}})
            if (sky::MoonRiseSetOn(start, place->latitude, place->longitude).kind == sky::MoonDay::AlwaysDown) {
                reason = std::string("the moon stays down all day at the ") + which + " place";
                break;
            }
        t.rows.push_back({TextCell(first.name), TextCell(second.name), TextCell(dayText), NoValue(), NoValue(),
                          NoValue(), TextCell(reason)});
    }
    return t;
}

constexpr const char* EdgeForms = "civil, nautical or astronomical (in any case; civil when left out)";

// The windows in which both places are in the grey line, those that begin
// in the GMT day: a row a window, or one row with the reason when none.
Table AnswerGreyLine(const std::vector<std::string>& words) {
    const Place first = ReadPlace("greyline", "first PLACE", words[1]);
    const Place second = ReadPlace("greyline", "second PLACE", words[2]);
    const std::optional<long> day = DayOfDateWord(words[3]);
    if (!day) Refuse("greyline", "DATE", words[3], DayForms);
    sky::TwilightEdge edge = sky::TwilightEdge::Civil;
    if (words.size() == 5) {
        const std::string word = Lower(words[4]);
        if (word == "nautical") edge = sky::TwilightEdge::Nautical;
        else if (word == "astronomical") edge = sky::TwilightEdge::Astronomical;
        else if (word != "civil") Refuse("greyline", "EDGE", words[4], EdgeForms);
    }
    const std::int64_t dayStart = *day * 86400LL;
    const sky::GreyLineAnswer answer = sky::MutualGreyLineOnDay({first.latitude, first.longitude},
                                                                {second.latitude, second.longitude}, dayStart, edge);
    const auto side = [](sky::TwilightSide s) { return TextCell(s == sky::TwilightSide::Rise ? "rise" : "set"); };
    // Each place's wall clock as the zone request gives it; a place with no
    // zone (no zone table, a zone the database cannot answer for) shows none.
    std::optional<std::string> zones[2];
    if (!answer.windows.empty()) {
        const Place* places[2] = {&first, &second};
        for (int i = 0; i < 2; ++i) try {
                zones[i] = PlaceZone("greyline", *places[i]).zone;
            } catch (const RequestError&) {}
    }
    const auto local = [&zones](int i, std::int64_t instant) {
        if (!zones[i]) return NoValue();
        const civil::CivilAnswer at = civil::CivilTimeAt(*zones[i], instant);
        if (!at.time) return NoValue();
        return TextCell(DateTimeText(at.time->year, at.time->month, at.time->day, at.time->hour, at.time->minute));
    };
    Table t;
    t.fields = {"from_gmt",     "to_gmt",     "minutes",      "side_1",     "side_2",
                "from_local_1", "to_local_1", "from_local_2", "to_local_2", "reason"};
    for (const sky::GreyWindow& w : answer.windows) {
        const std::int64_t from = sky::NearestMinute(w.start), to = sky::NearestMinute(w.end);
        t.rows.push_back({TextCell(InstantText(from)), TextCell(InstantText(to)),
                          NumberCell(std::to_string((to - from) / 60)), side(w.side[0]), side(w.side[1]),
                          local(0, from), local(0, to), local(1, from), local(1, to), TextCell("")});
    }
    if (t.rows.empty()) {
        std::vector<Cell> none(t.fields.size() - 1, NoValue());
        none.push_back(TextCell(answer.reason));
        t.rows.push_back(std::move(none));
    }
    return t;
}

// The kinds of request, each once: the dispatch below, the usage texts and
// the refusals read them from here.
constexpr RequestKind Kinds[] = {
    {"sun", "PLACE MONTH DAY [ZONE]", "", "sunrise and sunset, GMT and GMT + ZONE hours (local: the place's own)", "",
     &AnswerSun},
    {"muf", "PLACE PLACE MONTH DAY SOLAR", "(the transmitter, then the receiver)",
     "the MUF of each GMT hour, transmitter first", "", &AnswerMuf},
    {"path", "PLACE PLACE", "(the transmitter, then the receiver)", "bearing, long path and the three distances", "",
     &AnswerPath},
    {"path-points", "PLACE PLACE [WAY] [KM]", "(the transmitter, then the receiver)",
     "points along the short and long path", "", &AnswerPathPoints},
    {"zone", "PLACE [DATE TIME]", "", "the place's time zone and local time, now or at a GMT date and time", "",
     &AnswerZone},
    {"sky-sun", "[DATE TIME]", "",
     "the sun's declination, subsolar point and equation of time, now or at a GMT instant", "", &AnswerSkySun},
    {"moon", "PLACE [DATE TIME]", "", "the moon's point below, phase, altitude and the UTC day's rise and set", "",
     &AnswerMoon},
    {"eme", "PLACE PLACE DATE", "", "when the moon is up at both places in a UTC day", "(none: a reason)", &AnswerEme},
    {"greyline", "PLACE PLACE DATE [EDGE]", "", "the windows of the GMT day with both places in the grey line",
     "(EDGE civil, nautical or astronomical; none: a reason)", &AnswerGreyLine},
    {"star", "KEY", "(one word; quote a key with blanks)", "what a star key finds", "(no match: a reason)",
     &AnswerStar},
};

// The words a kind takes after its own: every argument, less those in
// brackets ("[DATE TIME]" is two words that come together or not at all).
void ExpectWords(const RequestKind& kind, const std::vector<std::string>& words) {
    std::size_t least = 1, most = 1;
    bool bracketed = false;
    for (std::size_t at = 0; at < kind.arguments.size(); ++at) {
        const char c = kind.arguments[at];
        if (at == 0 || kind.arguments[at - 1] == ' ') {
            if (c == '[') bracketed = true;
            ++most;
            if (!bracketed) ++least;
        }
        if (c == ']') bracketed = false;
    }
    if (words.size() < least || words.size() > most)
        throw RequestError{std::string(kind.name) + ": wants " + std::string(kind.arguments) +
                           (kind.order.empty() ? "" : " " + std::string(kind.order)) + " (" +
                           std::to_string(words.size() - 1) + " given)"};
}

Table AnswerRequest(const std::vector<std::string>& words) {
    const std::string name = Lower(words[0]);
    for (const RequestKind& kind : Kinds)
        if (name == kind.name) {
            ExpectWords(kind, words);
            return kind.answer(words);
        }
    throw RequestError{"request \"" + words[0] + "\" is not known; a request is one of " + RequestKindNames()};
}

}  // namespace

std::span<const RequestKind> RequestKinds() { return Kinds; }

std::string RequestKindNames() {
    std::string names;
    for (std::size_t i = 0; i < std::size(Kinds); ++i) {
        if (i > 0) names += i + 1 < std::size(Kinds) ? ", " : " or ";
        names += Kinds[i].name;
    }
    return names;
}

std::string RequestKindLines(bool notes) {
    std::string lines;
    for (const RequestKind& kind : Kinds) {
        std::string form = std::string(kind.name) + " " + std::string(kind.arguments);
        form.resize(std::max<std::size_t>(form.size() + 1, 33), ' ');
        lines += "  " + form + std::string(kind.summary);
        if (notes && !kind.note.empty()) lines += " " + std::string(kind.note);
        lines += "\n";
    }
    return lines;
}

Table Answer(const std::vector<std::string>& words) {
    if (words.empty()) throw RequestError{"a request is one of " + RequestKindNames() + " and its arguments"};
    try {
        return AnswerRequest(words);
    } catch (const host::ProgramEnd&) {
        // Only the star files are read here: their lookup stopped on a record
        // it could not read or found damaged, and would have ended the program.
        throw StarFilesError{"the star files on the data disk cannot be read (TURBO-access I/O error " +
                             std::to_string(LastIoCode()) + "), so no star key can be looked up"};
    }
}

}  // namespace vespra::batch
