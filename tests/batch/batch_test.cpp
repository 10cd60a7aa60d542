// Answers for scripts: the worked examples give the same figures through a
// batch request as through their reports, every input form of the dialogs is
// taken, bad requests are refused by name, and the three formats.
#include "batch/batch.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "clock/clock.hpp"
#include "muf/muf.hpp"
#include "path/path.hpp"
#include "platform/bios.hpp"
#include "platform/dos.hpp"
#include "platform/host_state.hpp"
#include "screen/screen.hpp"
#include "sky/grey_line.hpp"
#include "sun/sun.hpp"
#include "support/drawn_texts.hpp"
#include "support/fixtures.hpp"
#include "support/test_screen.hpp"
#include "support/with.hpp"
#include "support/worked_examples.hpp"
#include "text/text.hpp"

namespace vespra::batch {
namespace {

using testing_support::Drawn;
using testing_support::DrawnTexts;
using testing_support::TypedLatitude;
using testing_support::TypedLongitude;

// A place typed as the batch takes it: "51.5N,0.1W".
std::string Typed(double latitude, double longitude) {
    return TypedLatitude(latitude) + "," + TypedLongitude(longitude);
}

// The texts of one field, row by row.
std::vector<std::string> Column(const Table& t, const std::string& field) {
    // The scan leaves i at fields.size() when the name is not found; the check below then returns
    // an empty column instead of indexing past the end of a row.
    std::size_t i = 0;
    while (i < t.fields.size() && t.fields[i] != field) ++i;
    std::vector<std::string> column;
    if (i == t.fields.size()) return column;
    for (const auto& row : t.rows) column.push_back(row[i].text);
    return column;
}
// Meant for tables of one row. Another count gives a marker such as "<24 rows>", or "<0 rows>" for
// an unknown field, so the comparison fails with a readable text instead of an exception.
std::string Field(const Table& t, const std::string& field) {
    const std::vector<std::string> c = Column(t, field);
    return c.size() == 1 ? c[0] : "<" + std::to_string(c.size()) + " rows>";
}

// The texts drawn at the places of the layout, in the order given.
std::vector<std::string> DrawnAt(const std::vector<std::pair<int, int>>& places) {
    // The places are in layout units and the recorded texts in screen units, hence the scaling. A
    // place with nothing drawn adds no entry and one drawn twice adds two, so either changes the
    // length of the list and fails a comparison.
    std::vector<std::string> shown;
    for (auto [x, y] : places)
        for (const Drawn& d : DrawnTexts)
            if (d.x == ScaleX(x) && d.y == ScaleY(y)) shown.push_back(d.text);
    return shown;
}

// The bundled data disk on drive A, for the star keys.
class BatchTest : public testing::Test {
protected:
    void SetUp() override {
        // Star keys such as "japan" or "ZONE5" are looked up in the data folder of the source
        // tree, so the expected names and positions in the tests below depend on the files there.
        dos::MapDrive('A', std::string(VESPRA_SOURCE_DIR) + "/data");
        testing_support::StartRecordedScreen(0x0220);
    }
    void TearDown() override { testing_support::EndRecordedScreen(); }
};

// Checks each example twice: the batch table against the expected figures, then the same table
// against what the report draws for the same places, date and sunspot number.
TEST_F(BatchTest, MufTablesAreTheReportsTables) {
    for (const testing_support::MufExample& e : testing_support::MufExamples) {
        SCOPED_TRACE(e.name);
        std::ostringstream sunspots;
        // Streamed because std::to_string would write a floating-point value with six decimals,
        // such as 100.000000 for 100.
        sunspots << e.sunspots;
        const Table t = Answer({"muf", Typed(e.latT, e.lonT), Typed(e.latR, e.lonR), std::to_string(e.month),
                                std::to_string(e.day), sunspots.str()});
        EXPECT_EQ(Column(t, "muf_mhz"), e.MufColumn());
        // The table has one row for each hour, 24 in all, and the date is repeated in each row.
        EXPECT_EQ(Column(t, "date"), std::vector<std::string>(24, e.date));
        // The report of the same request, read off the screen.
        DrawnTexts.clear();
        // The key has to be waiting before the report starts, since the test cannot press one
        // while the call is running.
        bios::TypeAhead(testing_support::EscKey);
        MufReport({{e.latT, e.lonT, "UNIQUE"}, {e.latR, e.lonR, "UNIQUE"}}, {e.month, e.day}, {e.sunspots});
        std::vector<std::pair<int, int>> places;
        // The report sets the hours in three columns of eight. Hour 0 is at (90, 120), hour 7 at
        // (90, 183), hour 8 starts the next column at (195, 120), and hour 23 ends the last at
        // (300, 183). Reading in hour order matches the order of the table's rows.
        for (int hour = 0; hour < 24; ++hour) places.push_back({90 + 105 * (hour / 8), 120 + 9 * (hour % 8)});
        std::vector<std::string> shown;
        // The table holds bare figures, so blanks around the drawn ones are dropped before the two
        // are compared.
        for (const std::string& s : DrawnAt(places)) shown.push_back(TrimBlanks(s));
        EXPECT_EQ(Column(t, "muf_mhz"), shown);
    }
}

TEST_F(BatchTest, PathsAreTheReportsFigures) {
    for (const testing_support::PathExample& e : testing_support::PathExamples) {
        SCOPED_TRACE(e.name);
        const Table t = Answer({"path", Typed(e.lat1, e.lon1), Typed(e.lat2, e.lon2)});
        // Turns a missing figure into -1, the negative value that stands for no direction in the
        // examples as well. Any other text that does not begin with a number makes std::stoi
        // throw, which fails the test.
        const auto figure = [&](const char* field) {
            const std::string text = Field(t, field);
            return text == "--" ? -1 : std::stoi(text);
        };
        // Both sides go through FigureLines, so the batch figures are compared in the report's own
        // wording, and the same expected lines serve for the screen below.
        EXPECT_EQ(testing_support::FigureLines(figure("bearing_deg"), figure("long_path_deg"), figure("km"),
                                               figure("nmi"), figure("mi")),
                  testing_support::FigureLines(e));
        // A reason is given exactly when the example has no bearing.
        EXPECT_EQ(Field(t, "reason").empty(), e.bearing >= 0);
        DrawnTexts.clear();
        bios::TypeAhead(testing_support::EscKey);
        GreatCircleReport({{e.lat1, e.lon1, "UNIQUE"}, {e.lat2, e.lon2, "UNIQUE"}});
        EXPECT_EQ(DrawnAt({{10, 100}, {10, 110}, {10, 130}, {20, 140}, {20, 150}, {20, 160}}),
                  testing_support::FigureLines(e));
    }
}

TEST_F(BatchTest, SunriseAndSunsetAreTheSolutionReports) {
    for (const testing_support::SolveExample& e : testing_support::SolveExamples) {
        SCOPED_TRACE(e.name);
        const Table t = Answer({"sun", Typed(e.latitude, e.longitude), std::to_string(e.month), std::to_string(e.day),
                                std::to_string(e.zoneHours)});
        const auto or_ = [](const char* text, const char* none) { return std::string(text ? text : none); };
        EXPECT_EQ((std::vector<std::string>{Field(t, "rise_gmt"), Field(t, "rise_zone"), Field(t, "set_gmt"),
                                            Field(t, "set_zone")}),
                  (std::vector<std::string>{or_(e.riseGmt, "--"), or_(e.riseZone, "--"), or_(e.setGmt, "--"),
                                            or_(e.setZone, "--")}));
        EXPECT_EQ(Field(t, "reason").empty(), e.riseGmt != nullptr);
        DrawnTexts.clear();
        SetClockState(
            testing_support::With(ClockState(), [&](ClockStateRecord& r) { r.zoneSeconds = e.zoneHours * 3600; }));
        bios::TypeAhead(testing_support::EscKey);
        SolutionReport({e.latitude, e.longitude, "UNIQUE"}, DayOfYear(e.month, e.day));
        SetClockState(testing_support::With(ClockState(), [&](ClockStateRecord& r) { r.zoneSeconds = 0; }));
        EXPECT_EQ(DrawnAt({{60, 120}, {60, 130}, {180, 120}, {180, 130}}),
                  (std::vector<std::string>{or_(e.riseGmt, "NO"), or_(e.riseZone, "PHENOMENON"), or_(e.setGmt, "NO"),
                                            or_(e.setZone, "PHENOMENON")}));
    }
}

// Every form a dialog takes gives the same place; a star key names the star.
TEST_F(BatchTest, PlacesInEveryFormTheDialogsTake) {
    struct Case {
        const char* typed;
        const char* name;
        const char* latitude;
        const char* longitude;
    };
    const Case cases[] = {
        {"40.7N,74W", "UNIQUE", "40.7", "-74"},
        {"40.7,-74", "UNIQUE", "40.7", "-74"},
        {"40.7n,74w", "UNIQUE", "40.7", "-74"},
        {"+40.7,-7.4E1", "UNIQUE", "40.7", "-74"},
        {"33.9S,151.2E", "UNIQUE", "-33.9", "151.2"},
        {"90N,180W", "UNIQUE", "90", "-180"},
        {"japan", "Japan", "36", "138"},
        {"G", "England", "53", "-1"},
        {"ZONE5", "CQ ZONE 5", "40", "-75"},
        {"ZONE 10", "CQ ZONE 10", "-10", "-76"},
        {"afghanistan", "Afghanistan", "35", "66"},   // the key is the first 8 characters, as in the field
        {"fn31pr", "FN31PR", "41.7292", "-72.7083"},  // a locator's centre, not rounded
        {"JO62", "JO62", "52.5", "13"},
        {"W1AW", "W1AW USA", "42.36", "-71.06"},  // at its call area
        {"4U1UN", "4U1UN UN HQ", "41", "-74"},
        {"W1AW/KH6", "W1AW/KH6 Hawaii", "21", "-157"},  // the "/" kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const Table t = Answer({"star", c.typed});
        EXPECT_EQ(Field(t, "name"), c.name);
        EXPECT_EQ(Field(t, "latitude"), c.latitude);
        EXPECT_EQ(Field(t, "longitude"), c.longitude);
        EXPECT_EQ(Field(Answer({"sun", c.typed, "3", "21"}), "place"), c.name);
    }
}

// Each refusal names the argument and the forms it takes, with the bounds of
// the dialogs.
// The points of each path: the ends as given, evenly spaced and never more
// than KM apart, the way's distance at the end (the short one the report's),
// and a feature a path.
TEST_F(BatchTest, PathPointsRunFromEndToEnd) {
    struct Case {
        std::vector<std::string> words;
        std::vector<std::string> ways;
        double stepKm;
        std::vector<std::string> ends;  // latitude and longitude of each end
        const char* reason;
    };
    const Case cases[] = {
        {{"path-points", "JA", "G"}, {"short", "long"}, 100, {"36", "138", "53", "-1"}, ""},
        {{"path-points", "35.7N,139.7E", "37.8N,122.4W", "SHORT", "750"},
         {"short"},
         750,
         {"35.7", "139.7", "37.8", "-122.4"},
         ""},
        {{"path-points", "51.5N,0.1W", "33.9S,151.2E", "long", "5"},
         {"long"},
         5,
         {"51.5", "-0.1", "-33.9", "151.2"},
         ""},
        {{"path-points", "40N,74W", "40S,106E", "both", "1000"},
         {"short", "long"},
         1000,
         {"40", "-74", "-40", "106"},
         "no direction between the same or opposite ends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words[1] + " " + c.words[2]);
        const Table t = Answer(c.words);
        ASSERT_EQ(t.features.size(), c.ways.size());
        const Table path = Answer({"path", c.words[1], c.words[2]});
        const std::vector<std::string> way = Column(t, "way"), km = Column(t, "km"), lat = Column(t, "latitude"),
                                       lon = Column(t, "longitude"), point = Column(t, "point");
        std::size_t at = 0;
        for (std::size_t w = 0; w < c.ways.size(); ++w) {
            const Feature& f = t.features[w];
            const std::size_t n = f.points.size();
            ASSERT_GE(n, 2u);
            ASSERT_LE(at + n, t.rows.size());
            for (std::size_t i = 0; i < n; ++i) {
                EXPECT_EQ(way[at + i], c.ways[w]);
                EXPECT_EQ(point[at + i], std::to_string(i));
                EXPECT_NE(t.rows[at + i].back().text.find(c.reason), std::string::npos);
            }
            EXPECT_EQ((std::vector<std::string>{lat[at], lon[at], lat[at + n - 1], lon[at + n - 1]}), c.ends);
            EXPECT_EQ(f.properties[2].text, c.ways[w]);
            EXPECT_EQ(km[at], "0");
            EXPECT_EQ(f.properties[3].text, km[at + n - 1]);
            const double total = std::stod(km[at + n - 1]);
            const double shortKm = std::stod(Field(path, "km"));
            EXPECT_NEAR(total, c.ways[w] == "short" ? shortKm : 360 * KilometresPerDegree - shortKm, 1.0);
            // Evenly spaced, and no more points than the step needs.
            const double spacing = total / static_cast<double>(n - 1);
            EXPECT_LE(spacing, c.stepKm + 0.5);
            EXPECT_GT(total, c.stepKm * static_cast<double>(n - 2));
            for (std::size_t i = 1; i < n; ++i)
                EXPECT_NEAR(std::stod(km[at + i]) - std::stod(km[at + i - 1]), spacing, 1.0);
            at += n;
        }
        EXPECT_EQ(at, t.rows.size());
    }
}

TEST_F(BatchTest, RefusalsNameTheArgumentAndItsForms) {
    struct Case {
        std::vector<std::string> words;
        const char* says;
    };
    const Case cases[] = {
        {{"sun", "91N,0", "1", "1"}, "PLACE \"91N,0\" is not accepted; it takes LAT,LON"},
        {{"sun", "40N,181E", "1", "1"}, "PLACE \"40N,181E\""},
        {{"sun", "40N,", "1", "1"}, "PLACE \"40N,\""},
        {{"sun", "N 40,74W", "1", "1"}, "PLACE \"N 40,74W\""},
        {{"sun", "GERMNY", "1", "1"}, "PLACE \"GERMNY\" finds no star"},
        {{"sun", "ZONE41", "1", "1"}, "PLACE \"ZONE41\" finds no star"},
        {{"sun", "33.86881234567890123S,151.2", "1", "1"},
         "\"33.86881234567890123S\" is longer than the 20 characters a figure is read to"},
        {{"muf", "G", "JA", "3", "21", "150.0000000000000000F"},
         "SOLAR \"150.0000000000000000F\" is not accepted: it is longer than the 20 characters"},
        {{"sun", "G", "000000000000000000001", "1"}, "MONTH \"000000000000000000001\""},
        {{"sun", "JJ00ZZ", "1", "1"},
         "PLACE \"JJ00ZZ\" finds no star: shaped like a Maidenhead locator, but the letters of the third"},
        {{"sun", "W1AW/MM", "1", "1"},
         "PLACE \"W1AW/MM\" finds no star: a maritime mobile station (/MM) has no place on land"},
        {{"star", "&"}, "KEY \"&\" is not accepted"},
        {{"sun", "G", "13", "1"}, "MONTH \"13\" is not accepted; it takes a whole number 1..12"},
        {{"sun", "G", "1/5", "1"}, "MONTH \"1/5\""},
        {{"sun", "G", "2", "29"}, "DAY \"29\" is not accepted; it takes a day of the month"},
        {{"sun", "G", "4", "31"}, "DAY \"31\""},
        {{"sun", "G", "4", ""}, "DAY \"\""},
        {{"sun", "G", "4", "1", "24"}, "ZONE \"24\" is not accepted; it takes whole hours added to GMT, -23..23"},
        {{"SUN", "G", "4"}, "sun: wants PLACE MONTH DAY [ZONE] (2 given)"},
        {{"muf", "G", "JA", "3", "21", "251"}, "SOLAR \"251\" is not accepted; it takes a sunspot number 0..250"},
        {{"muf", "G", "JA", "3", "21", "65F"}, "SOLAR \"65F\""},
        {{"muf", "G", "QQ9", "3", "21", "100"}, "receiver PLACE \"QQ9\""},
        {{"muf", "40N,74W", "40,-74", "3", "21", "100"}, "receiver PLACE \"40,-74\" stands where the transmitter does"},
        {{"path", "G"}, "path: wants PLACE PLACE"},
        {{"path-points", "G", "JA", "sideways"}, "WAY \"sideways\" is not accepted; it takes short, long or both"},
        {{"path-points", "G", "JA", "long", "4"}, "KM \"4\" is not accepted; it takes the most kilometres"},
        {{"path-points", "G", "JA", "long", "20001"}, "KM \"20001\""},
        {{"path-points", "G", "JA", "both", "1/5"}, "KM \"1/5\""},
        {{"path-points", "G", "JA", "both", "100", "x"}, "path-points: wants PLACE PLACE [WAY] [KM]"},
        {{"tide", "G"},
         "request \"tide\" is not known; a request is one of sun, muf, path, path-points, zone, sky-sun, moon, eme, "
         "greyline or star"},
        {{"moon", "G", "2027-02-30", "12:00"},
         "moon: \"2027-02-30 12:00\" is not accepted: it takes a GMT date and time"},
        {{"moon", "G", "2027-01-01"}, "moon: the time is two words"},
        {{"eme", "G", "W1AW", "2027-1-1"}, "eme: \"2027-1-1\" is not accepted: it takes a GMT date, YYYY-MM-DD"},
        {{"eme", "G", "W1AW"}, "eme: wants PLACE PLACE DATE (2 given)"},
        {{"eme", "G", "QQ9", "2027-01-01"}, "eme: PLACE \"QQ9\""},
        {{"greyline", "51.5N,0.1W", "40.7N,74W"}, "greyline: wants PLACE PLACE DATE [EDGE] (2 given)"},
        {{"greyline", "51.5N,0.1W", "40.7N,74W", "2026-02-29"},
         "DATE \"2026-02-29\" is not accepted; it takes a GMT date"},
        {{"greyline", "51.5N,0.1W", "40.7N,74W", "2026-6-021"}, "DATE \"2026-6-021\""},
        {{"greyline", "51.5N,0.1W", "40.7N,74W", "+026-06-21"}, "DATE \"+026-06-21\""},
        {{"greyline", "51.5N,0.1W", "40.7N,74W", "2026-06-21", "dusk"},
         "EDGE \"dusk\" is not accepted; it takes civil, nautical or astronomical"},
        {{"greyline", "51.5N,0.1W", "91N,0", "2026-06-21"}, "second PLACE \"91N,0\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            Answer(c.words);
            ADD_FAILURE() << "taken";
        } catch (const RequestError& e) {
            EXPECT_NE(e.message.find(c.says), std::string::npos) << e.message;
        }
    }
}

TEST_F(BatchTest, SolarFiguresAndZonesInTheProgramsForms) {
    // One solar figure applies to the whole table, so the first row is enough; at(0) throws if the
    // column is missing or empty.
    const auto sunspots = [](const std::string& solar) {
        return Column(Answer({"muf", "G", "JA", "3", "21", solar}), "sunspots").at(0);
    };
    EXPECT_EQ(sunspots("100"), "100");
    // The letter may be in either case: n marks a sunspot number, which is kept as it is, and F
    // below marks a flux.
    EXPECT_EQ(sunspots("100n"), "100");
    EXPECT_EQ(sunspots("150F"), "104.96");  // the flux converted, as the dialog converts it
    const Table t = Answer({"sun", "40.7N,74W", "1", "1", "-5"});
    EXPECT_EQ(Field(t, "zone"), "-5");
    EXPECT_EQ(Field(Answer({"sun", "40.7N,74W", "1", "1"}), "zone"), "0");
    EXPECT_EQ(Field(Answer({"sun", "40.7N,74W", "1", "1"}), "rise_zone"), "12:20");  // GMT without a zone
}

// No value is ever a number that looks real: "--" in text and CSV, null with
// a reason in JSON.
// A place's zone from the zone table and its wall clock from the system's
// time-zone database: the change of the clocks itself in both hemispheres,
// half-hour and 45-minute zones, Brisbane beside Sydney, places either side
// of a zone border, and the open sea.
TEST_F(BatchTest, ZonesGiveTheWallClockOfThePlace) {
    struct Case {
        const char* what;
        const char* place;
        const char* date;
        const char* time;  // GMT
        const char* zone;
        const char* local;
        const char* offset;
        const char* abbreviation;
        const char* dst;
        const char* atSea;
    };
    const Case cases[] = {
        {"New York a minute before the spring change", "40.7N,74W", "2026-03-08", "06:59", "America/New_York",
         "2026-03-08 01:59", "-05:00", "EST", "no", "no"},
        {"and at it", "40.7N,74W", "2026-03-08", "07:00", "America/New_York", "2026-03-08 03:00", "-04:00", "EDT",
         "yes", "no"},
        {"Sydney a minute before the autumn change", "33.9S,151.2E", "2026-04-04", "15:59", "Australia/Sydney",
         "2026-04-05 02:59", "+11:00", "AEDT", "yes", "no"},
        {"and at it", "33.9S,151.2E", "2026-04-04", "16:00", "Australia/Sydney", "2026-04-05 02:00", "+10:00", "AEST",
         "no", "no"},
        {"Brisbane in the same summer", "27.5S,153E", "2026-01-15", "00:00", "Australia/Brisbane", "2026-01-15 10:00",
         "+10:00", "AEST", "no", "no"},
        {"Sydney beside it", "33.9S,151.2E", "2026-01-15", "00:00", "Australia/Sydney", "2026-01-15 11:00", "+11:00",
         "AEDT", "yes", "no"},
        {"Kolkata, half an hour", "22.6N,88.4E", "2026-06-21", "12:00", "Asia/Kolkata", "2026-06-21 17:30", "+05:30",
         "IST", "no", "no"},
        {"Kathmandu, 45 minutes", "27.7N,85.3E", "2026-06-21", "12:00", "Asia/Kathmandu", "2026-06-21 17:45", "+05:45",
         "+0545", "no", "no"},
        {"Adelaide in its summer", "34.9S,138.6E", "2026-01-15", "00:00", "Australia/Adelaide", "2026-01-15 10:30",
         "+10:30", "ACDT", "yes", "no"},
        {"Badajoz, Spain, by the border", "38.88N,6.97W", "2026-06-21", "12:00", "Europe/Madrid", "2026-06-21 14:00",
         "+02:00", "CEST", "yes", "no"},
        {"Elvas, Portugal, 10 km west", "38.88N,7.16W", "2026-06-21", "12:00", "Europe/Lisbon", "2026-06-21 13:00",
         "+01:00", "WEST", "yes", "no"},
        {"mid-Atlantic", "0N,30W", "2026-01-15", "00:00", "Etc/GMT+2", "2026-01-14 22:00", "-02:00", "-02", "no",
         "yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Table t = Answer({"zone", c.place, c.date, c.time});
        EXPECT_EQ(Field(t, "time_zone"), c.zone);
        EXPECT_EQ(Field(t, "gmt"), std::string(c.date) + " " + c.time);
        EXPECT_EQ(Field(t, "local"), c.local);
        EXPECT_EQ(Field(t, "offset"), c.offset);
        EXPECT_EQ(Field(t, "abbreviation"), c.abbreviation);
        EXPECT_EQ(Field(t, "dst"), c.dst);
        EXPECT_EQ(Field(t, "at_sea"), c.atSea);
    }
    // sun ... local: the times in the place's own zone, 45 minutes included,
    // as the zone has it in the year of the program's clock.
    const long date = host::Clock().dateStart;
    host::Clock().dateStart = dos::DaysFromCivil(2026, 6, 1);
    const Table sun = Answer({"sun", "27.7N,85.3E", "6", "21", "local"});
    host::Clock().dateStart = date;
    EXPECT_EQ(Field(sun, "zone"), "5.75");
    const Table gmt = Answer({"sun", "27.7N,85.3E", "6", "21"});
    EXPECT_EQ(Field(gmt, "rise_gmt"), Field(sun, "rise_gmt"));
    EXPECT_NE(Field(gmt, "rise_zone"), Field(sun, "rise_zone"));
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"zone", "40.7N,74W", "2026-02-30", "12:00"},
             {"zone", "40.7N,74W", "2026-06-21", "24:00"},
             {"zone", "40.7N,74W", "21-06-2026", "12:00"},
             {"zone", "40.7N,74W", "+026-06-21", "12:00"},  // a sign or a blank is no digit
             {"zone", "40.7N,74W", "2026-06-21", " 1:00"},
             {"eme", "G", "JA", " 2026-6-01"},
             {"zone", "40.7N,74W", "2026-06-21"}}) {
        SCOPED_TRACE(words[2]);
        EXPECT_THROW(Answer(words), RequestError);
    }
}

// The sun of a minute: the June solstice of 2024 and an instant before the
// Unix epoch, each figure as PyEphem gives it to the last decimal shown or
// one off; now is the program clock's minute; a bad instant is refused as
// the zone request refuses it.
TEST_F(BatchTest, SkySunGivesTheSunOfTheMinute) {
    struct Case {
        const char* date;
        const char* time;
        double declination, subsolarLongitude, equationOfTime;
    };
    const Case cases[] = {
        {"2024-06-20", "20:51", 23.4382, -132.3037, -1.784},
        {"1969-07-20", "20:17", 20.5850, -122.6802, -6.279},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        const Table t = Answer({"SKY-SUN", c.date, c.time});
        EXPECT_EQ(t.fields, (std::vector<std::string>{"gmt", "declination_deg", "subsolar_lat", "subsolar_lon",
                                                      "equation_of_time_min"}));
        EXPECT_EQ(Field(t, "gmt"), std::string(c.date) + " " + c.time);
        EXPECT_NEAR(std::stod(Field(t, "declination_deg")), c.declination, 0.005);
        EXPECT_EQ(Field(t, "subsolar_lat"), Field(t, "declination_deg"));
        EXPECT_NEAR(std::stod(Field(t, "subsolar_lon")), c.subsolarLongitude, 0.005);
        EXPECT_NEAR(std::stod(Field(t, "equation_of_time_min")), c.equationOfTime, 0.02);
    }
    const long date = host::Clock().dateStart;
    host::Clock().dateStart = dos::DaysFromCivil(2031, 3, 20);
    const Table now = Answer({"sky-sun"});
    host::Clock().dateStart = date;
    EXPECT_EQ(Field(now, "gmt").substr(0, 11), "2031-03-20 ");
    EXPECT_LT(std::fabs(std::stod(Field(now, "declination_deg"))), 0.5);
    for (const std::vector<std::string>& words :
         std::vector<std::vector<std::string>>{{"sky-sun", "2026-02-30", "12:00"},
                                               {"sky-sun", "2026-06-21", "12:60"},
                                               {"sky-sun", "2026-06-21"},
                                               {"sky-sun", "2026-06-21", "12:00", "x"}}) {
        SCOPED_TRACE(words[1]);
        EXPECT_THROW(Answer(words), RequestError);
    }
}

// The moon's figures at an instant and the rise and set of its UTC day, with
// the reason when the day lacks one (ephemeris times in the comments).
TEST_F(BatchTest, MoonGivesThePointBelowItThePhaseAndTheDaysRiseAndSet) {
    struct Case {
        const char* what;
        const char* place;
        const char* date;
        const char* rise;
        const char* set;
        const char* reason;
        const char* phase;
    };
    const Case cases[] = {
        {"London, both (04:32:06, 12:18:06)", "51.5N,0", "2027-01-03", "04:32", "12:18", "", "waning"},
        {"London, no moonset (rise 10:27:01)", "51.5N,0", "2027-01-15", "10:27", "--", "no moonset that day", "waxing"},
        {"London, no moonrise (set 09:42:32)", "51.5N,0", "2027-01-28", "--", "09:42", "no moonrise that day",
         "waning"},
        {"Sydney (01:15:45, 11:22:23)", "33.9S,151.2E", "2044-03-05", "01:15", "11:22", "", "waxing"},
        {"Svalbard in the polar night", "78.2N,15.6E", "2025-01-01", "--", "--", "always down that day", "waxing"},
        {"Svalbard a week later", "78.2N,15.6E", "2025-01-08", "--", "--", "always up that day", "waxing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Table t = Answer({"moon", c.place, c.date, "06:00"});
        EXPECT_EQ(Field(t, "gmt"), std::string(c.date) + " 06:00");
        EXPECT_EQ(Field(t, "rise"), c.rise);
        EXPECT_EQ(Field(t, "set"), c.set);
        EXPECT_EQ(Field(t, "reason"), c.reason);
        EXPECT_EQ(Field(t, "phase"), c.phase);
        EXPECT_EQ(Field(t, "sublunar_lat"), Field(t, "dec"));
    }
    // Standing on the point below the moon, it is overhead.
    const Table at = Answer({"moon", "0,0", "2035-07-15", "00:00"});
    const Table below =
        Answer({"moon", Field(at, "sublunar_lat") + "," + Field(at, "sublunar_lon"), "2035-07-15", "00:00"});
    EXPECT_NEAR(std::stod(Field(below, "altitude_deg")), 90, 0.2);
    EXPECT_NEAR(std::stod(Field(below, "illuminated")), 0.75394, 0.003);  // the ephemeris
}

// The windows two places share the moon in a UTC day, each its minutes, or
// one row saying why there is none.
TEST_F(BatchTest, EmeGivesTheWindowsOfTheDayOrWhyThereAreNone) {
    const Table t = Answer({"eme", "G", "W1AW", "2027-01-01"});
    ASSERT_FALSE(t.rows.empty());
    for (std::size_t row = 0; row < t.rows.size(); ++row) {
        const std::string from = t.rows[row][3].text, to = t.rows[row][4].text;
        EXPECT_EQ(from.substr(0, 10), "2027-01-01");
        const int minutes = (std::stoi(to.substr(11, 2)) - std::stoi(from.substr(11, 2))) * 60 +
                            std::stoi(to.substr(14, 2)) - std::stoi(from.substr(14, 2));
        EXPECT_EQ(t.rows[row][5].text, std::to_string(minutes));
        EXPECT_EQ(t.rows[row][6].text, "");
    }
    // The day as the time fields write it, a year before 1000 in four digits as DATE takes it.
    EXPECT_EQ(Column(Answer({"eme", "G", "JA", "0999-06-01"}), "day").front(), "0999-06-01");
    struct None {
        const char* first;
        const char* second;
        const char* date;
        const char* reason;
    };
    const None none[] = {
        {"51.5N,0", "51.5S,180E", "2027-01-01", "the moon is never up at both places at once that day"},
        {"78.2N,15.6E", "G", "2025-01-01", "the moon stays down all day at the first place"},
        {"G", "78.2N,15.6E", "2025-01-01", "the moon stays down all day at the second place"},
    };
    for (const None& n : none) {
        SCOPED_TRACE(n.reason);
        const Table e = Answer({"eme", n.first, n.second, n.date});
        EXPECT_EQ(Field(e, "from"), "--");
        EXPECT_EQ(Field(e, "minutes"), "--");
        EXPECT_EQ(Field(e, "reason"), n.reason);
    }
}

// The grey-line windows of a GMT day are the sky's own, to the minute, with
// each place's wall clock (London in summer time, GMT + 1, New York in
// daylight time, GMT - 4, its evening the day before), in the three formats;
// with none, one row and the reason.
TEST_F(BatchTest, GreyLineGivesTheDaysWindowsOrWhyThereAreNone) {
    const Table june = Answer({"greyline", "51.5N,0.1W", "40.7N,74W", "2026-06-21", "Astronomical"});
    const sky::GreyLineAnswer expected =
        sky::MutualGreyLineOnDay({51.5, -0.1}, {40.7, -74}, 1782000000, sky::TwilightEdge::Astronomical);
    ASSERT_EQ(expected.windows.size(), 1u);
    const std::int64_t from = sky::NearestMinute(expected.windows[0].start),
                       to = sky::NearestMinute(expected.windows[0].end);
    const auto at = [](std::int64_t t) {
        const dos::Date d = dos::CivilFromDays(static_cast<long>(t / 86400));
        return std::to_string(d.year) + "-" + TwoDigitText(d.month) + "-" + TwoDigitText(d.day) + " " +
               TwoDigitText(static_cast<int>(t / 3600 % 24)) + ":" + TwoDigitText(static_cast<int>(t / 60 % 60));
    };
    EXPECT_EQ(june.fields,
              (std::vector<std::string>{"from_gmt", "to_gmt", "minutes", "side_1", "side_2", "from_local_1",
                                        "to_local_1", "from_local_2", "to_local_2", "reason"}));
    ASSERT_EQ(june.rows.size(), 1u);
    std::vector<std::string> row;
    for (const Cell& c : june.rows[0]) row.push_back(c.text);
    EXPECT_EQ(row,
              (std::vector<std::string>{at(from), at(to), std::to_string((to - from) / 60), "rise", "set",
                                        at(from + 3600), at(to + 3600), at(from - 4 * 3600), at(to - 4 * 3600), ""}));
    EXPECT_EQ(at(from - 4 * 3600).substr(0, 10), "2026-06-20");
    std::ostringstream window;
    WriteTable(june, Format::Json, true, window);
    EXPECT_EQ(window.str(), "{\"from_gmt\": \"" + at(from) + "\", \"to_gmt\": \"" + at(to) +
                                "\", \"minutes\": " + std::to_string((to - from) / 60) +
                                ", \"side_1\": \"rise\", \"side_2\": \"set\", \"from_local_1\": \"" + at(from + 3600) +
                                "\", \"to_local_1\": \"" + at(to + 3600) + "\", \"from_local_2\": \"" +
                                at(from - 4 * 3600) + "\", \"to_local_2\": \"" + at(to - 4 * 3600) +
                                "\", \"reason\": null}\n");
    // Civil when no edge is given: in June London's and New York's civil
    // twilights never meet.
    const Table civil = Answer({"greyline", "51.5N,0.1W", "40.7N,74W", "2026-06-21"});
    EXPECT_EQ(Column(civil, "reason"),
              Column(Answer({"greyline", "51.5N,0.1W", "40.7N,74W", "2026-06-21", "civil"}), "reason"));
    std::ostringstream json, csv, text;
    WriteTable(civil, Format::Json, true, json);
    WriteTable(civil, Format::Csv, true, csv);
    WriteTable(civil, Format::Text, true, text);
    EXPECT_EQ(json.str(),
              "{\"from_gmt\": null, \"to_gmt\": null, \"minutes\": null, \"side_1\": null, \"side_2\": null, "
              "\"from_local_1\": null, \"to_local_1\": null, \"from_local_2\": null, \"to_local_2\": null, "
              "\"reason\": \"no common window starts that day: the two places are not in the grey line at once\"}\n");
    EXPECT_EQ(csv.str(),
              "from_gmt,to_gmt,minutes,side_1,side_2,from_local_1,to_local_1,from_local_2,to_local_2,reason\n"
              "--,--,--,--,--,--,--,--,--,no common window starts that day: the two places are not in the grey line "
              "at once\n");
    EXPECT_EQ(text.str(),
              "from_gmt          to_gmt            minutes  side_1  side_2  from_local_1      to_local_1        "
              "from_local_2      to_local_2        reason\n"
              "--                --                     --  --      --      --                --                "
              "--                --                no common window starts that day: the two places are not in the "
              "grey line at once\n");
    EXPECT_EQ(Field(Answer({"greyline", "69.65N,18.96E", "51.5N,0.1W", "2026-06-21"}), "reason"),
              "polar day at place 1: the sun stays above the horizon, no grey line");
    // The year as DATE takes it, four digits.
    for (const std::string& begins : Column(Answer({"greyline", "0,0", "0,0", "0001-01-01"}), "from_gmt"))
        EXPECT_EQ(begins.substr(0, 11), "0001-01-01 ");
}

TEST(BatchFormats, MissingValuesAreNullWithAReason) {
    const Table noSun = Answer({"sun", "70N,20E", "6", "21"});
    std::ostringstream json, csv, text;
    WriteTable(noSun, Format::Json, true, json);
    WriteTable(noSun, Format::Csv, true, csv);
    WriteTable(noSun, Format::Text, true, text);
    EXPECT_EQ(json.str(),
              "{\"place\": \"UNIQUE\", \"latitude\": 70, \"longitude\": 20, \"date\": \"JUN 21\", \"zone\": 0, "
              "\"rise_gmt\": null, \"set_gmt\": null, \"rise_zone\": null, \"set_zone\": null, "
              "\"reason\": \"no sunrise or sunset that day\"}\n");
    EXPECT_EQ(csv.str(),
              "place,latitude,longitude,date,zone,rise_gmt,set_gmt,rise_zone,set_zone,reason\n"
              "UNIQUE,70,20,JUN 21,0,--,--,--,--,no sunrise or sunset that day\n");
    EXPECT_EQ(
        text.str(),
        "place                 latitude  longitude  date    zone  rise_gmt  set_gmt  rise_zone  set_zone  reason\n"
        "UNIQUE                      70         20  JUN 21     0        --       --         --        --  no "
        "sunrise or sunset that day\n");
    std::ostringstream path;
    WriteTable(Answer({"path", "40N,74W", "40S,106E"}), Format::Json, true, path);
    EXPECT_EQ(path.str(),
              "{\"transmitter\": \"UNIQUE\", \"receiver\": \"UNIQUE\", \"bearing_deg\": null, "
              "\"long_path_deg\": null, \"km\": 20000, \"nmi\": 10800, \"mi\": 12427, \"reason\": "
              "\"no direction: the ends are the same or opposite points, or the transmitter is at a "
              "pole\"}\n");
    std::ostringstream fine;
    WriteTable(Answer({"path", "40N,74W", "51N,0"}), Format::Json, true, fine);
    EXPECT_NE(fine.str().find("\"bearing_deg\": 51, "), std::string::npos);
    EXPECT_NE(fine.str().find("\"reason\": null}"), std::string::npos);
}

TEST(BatchFormats, CsvAndJsonQuoteWhatNeedsIt) {
    Table t;
    t.fields = {"name", "reason"};
    // The text holds a comma, quotes and a backslash. CSV wraps it in quotes, doubles the inner
    // ones and leaves the backslash alone; JSON puts a backslash before both. The empty reason is
    // an empty field in CSV and null in JSON.
    t.rows.push_back({{Cell::Kind::Text, "Ceuta, \"Melilla\"\\"}, {Cell::Kind::Text, ""}});
    std::ostringstream csv, json;
    WriteTable(t, Format::Csv, true, csv);
    WriteTable(t, Format::Json, true, json);
    EXPECT_EQ(csv.str(), "name,reason\n\"Ceuta, \"\"Melilla\"\"\\\",\n");
    EXPECT_EQ(json.str(), "{\"name\": \"Ceuta, \\\"Melilla\\\"\\\\\", \"reason\": null}\n");
}

TEST(BatchRequestLines, BlanksSplitAndQuotesJoin) {
    // The carriage return counts as a blank, so lines that end in CR LF split like the others.
    EXPECT_EQ(SplitRequestLine("  sun \"ZONE 5\"\t3 21\r"), (std::vector<std::string>{"sun", "ZONE 5", "3", "21"}));
    EXPECT_EQ(SplitRequestLine("   "), std::vector<std::string>{});
    // An empty pair of quotes is a word of its own, unlike a run of blanks; this is how an empty
    // argument can be given. A quote left open is refused.
    EXPECT_EQ(SplitRequestLine("star \"\""), (std::vector<std::string>{"star", ""}));
    EXPECT_THROW(SplitRequestLine("star \"ZONE 5"), RequestError);
}

// A run of requests from the input: a header whenever the kind changes, and
// a bad line in the middle gets its error record in its place, with its
// message on the error stream; the lines after it are answered all the same.
// A byte-order mark, comments, blank lines and the request word's case do
// not matter, and a CR in a key is quoted.
TEST_F(BatchTest, RequestsFromTheInputInOrderWithTheirErrors) {
    std::istringstream in(
        "\xEF\xBB\xBFsun 0,0 3 21\n\n# a comment\n  # another\nSUN 51.5N,0 3 21\nsun 0,0 3 32\npath 0,0 0,90E\n"
        "Sun 0,0 3 21\nstar \"ZONE41\r\"\nstar ZONE41");
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch({"--format", "csv", "-"}, in, out, err), Refused);
    EXPECT_EQ(out.str(),
              "place,latitude,longitude,date,zone,rise_gmt,set_gmt,rise_zone,set_zone,reason\n"
              "UNIQUE,0,0,MAR 21,0,06:04,18:10,06:04,18:10,\n"
              "UNIQUE,51.5,0,MAR 21,0,06:01,18:14,06:01,18:14,\n"
              "line,error\n"
              "6,\"sun: DAY \"\"32\"\" is not accepted; it takes a day of the month: 1..31, 30 or 28 (never February "
              "29th)\"\n"
              "transmitter,receiver,bearing_deg,long_path_deg,km,nmi,mi,reason\n"
              "UNIQUE,UNIQUE,90,270,10000,5400,6214,\n"
              "place,latitude,longitude,date,zone,rise_gmt,set_gmt,rise_zone,set_zone,reason\n"
              "UNIQUE,0,0,MAR 21,0,06:04,18:10,06:04,18:10,\n"
              "key,name,latitude,longitude,reason\n"
              "\"ZONE41\r\",--,--,--,\"no key, locator or callsign matches\"\n"
              "ZONE41,--,--,--,\"no key, locator or callsign matches\"\n");
    EXPECT_EQ(err.str(),
              "vespra: --batch: line 6: sun: DAY \"32\" is not accepted; it takes a day of the month: 1..31, 30 or "
              "28 (never February 29th)\n");

    // A line longer than the longest taken is one refused line, and the next
    // is answered.
    std::istringstream longLine("sun " + std::string(LineLengthMax, 'x') + "\npath 0,0 0,90E\n");
    std::ostringstream longOut, longErr;
    EXPECT_EQ(RunBatch({"--format", "json", "-"}, longLine, longOut, longErr), Refused);
    EXPECT_EQ(longOut.str(),
              "{\"line\": 1, \"error\": \"the line is longer than 4096 characters\"}\n"
              "{\"transmitter\": \"UNIQUE\", \"receiver\": \"UNIQUE\", \"bearing_deg\": 90, \"long_path_deg\": 270, "
              "\"km\": 10000, \"nmi\": 5400, \"mi\": 6214, \"reason\": null}\n");
}

// Text columns have one width a field, so rows of one kind line up across
// requests whether they hold times or "--"; a control byte cannot break a line.
TEST_F(BatchTest, TextColumnsLineUpAcrossRequests) {
    std::istringstream in("sun 70N,20E 6 21\nsun 0,0 3 21 -5\nsun 70N,20E 12 21\nstar \"ZZ\tZZ\"\n");
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch({"-"}, in, out, err), AllAnswered);
    EXPECT_EQ(
        out.str(),
        "place                 latitude  longitude  date    zone  rise_gmt  set_gmt  rise_zone  set_zone  reason\n"
        "UNIQUE                      70         20  JUN 21     0        --       --         --        --  no "
        "sunrise or sunset that day\n"
        "UNIQUE                       0          0  MAR 21    -5     06:04    18:10      01:04     13:10\n"
        "UNIQUE                      70         20  DEC 21     0        --       --         --        --  no "
        "sunrise or sunset that day\n"
        "key         name                  latitude  longitude  reason\n"
        "ZZ\\x09ZZ    --                          --         --  no key, locator or callsign matches\n");
}
TEST(BatchRun, FormatOptionAndItsRefusal) {
    std::istringstream none;
    std::ostringstream out, err;
    EXPECT_EQ(RunBatch({"--format=json", "path", "0,0", "0,90E"}, none, out, err), 0);
    EXPECT_EQ(out.str().rfind("{\"transmitter\"", 0), 0u);
    std::ostringstream out2, err2;
    EXPECT_EQ(RunBatch({"--format", "xml", "path", "0,0", "0,90E"}, none, out2, err2), 2);
    EXPECT_EQ(out2.str(), "");
    EXPECT_EQ(err2.str(), "vespra: --batch: --format \"xml\" is not accepted; it takes text, csv, json or geojson\n");
    std::ostringstream out3, err3;
    EXPECT_EQ(RunBatch({}, none, out3, err3), 2);
    EXPECT_EQ(out3.str(), "");
    EXPECT_NE(err3.str().find("one of sun, muf, path, path-points, zone, sky-sun, moon, eme, greyline or star"),
              std::string::npos);
    // After the request's words, --format is named, not taken for an argument.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"sun", "G", "1", "1", "--format", "json"}, {"-", "--format=csv"}}) {
        std::ostringstream late, lateErr;
        EXPECT_EQ(RunBatch(words, none, late, lateErr), Refused);
        EXPECT_EQ(late.str(), "");
        EXPECT_NE(lateErr.str().find("stands after the request's words; --format comes first"), std::string::npos)
            << lateErr.str();
    }
    std::ostringstream help, helpErr;
    EXPECT_EQ(RunBatch({"--help"}, none, help, helpErr), AllAnswered);
    EXPECT_EQ(help.str(), BatchUsage());
}

// JSON numbers are JSON's: the hour 00 is 0; a byte that is no UTF-8 is
// escaped as its Latin-1 reading, well-formed UTF-8 passes.
TEST_F(BatchTest, JsonNumbersAndStringsAreJsons) {
    Table t;
    t.fields = {"hour", "n", "x", "text", "reason"};
    t.rows.push_back({{Cell::Kind::Number, "09"},
                      {Cell::Kind::Number, "-007.50"},
                      {Cell::Kind::Number, "+5"},
                      {Cell::Kind::Text,
                       "Cura\xE7"
                       "ao \xC3\xA9 \xED\xA0\x80 \x01\x7F"},
                      {Cell::Kind::Text, ""}});
    std::ostringstream json;
    WriteTable(t, Format::Json, true, json);
    EXPECT_EQ(json.str(),
              "{\"hour\": 9, \"n\": -7.50, \"x\": 5, \"text\": \"Cura\\u00e7ao \xC3\xA9 \\u00ed\\u00a0\\u0080 "
              "\\u0001\x7F\", \"reason\": null}\n");
    const Table muf = Answer({"muf", "G", "JA", "3", "21", "100"});
    std::ostringstream hours;
    WriteTable(muf, Format::Json, true, hours);
    EXPECT_NE(hours.str().find("\"hour\": 0, "), std::string::npos);
    EXPECT_NE(hours.str().find("\"hour\": 9, "), std::string::npos);
}

}  // namespace
}  // namespace vespra::batch
