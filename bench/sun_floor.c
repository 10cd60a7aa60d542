/* The floor for bulk sun answers: a plain C program doing the work of
 * `vespra --batch -` on lines "sun LAT,LON MONTH DAY ZONE" (LAT and LON
 * signed degrees or with a hemisphere letter): read a line, parse it, the
 * sunrise and sunset arithmetic of the almanac method, and one line of text
 * written with printf. No checks beyond what the input needs. */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const int MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
static const char* MonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                     "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

#define RAD 0.0174532925

static double Angle(const char* text, char positive, char negative) {
    char* end;
    double value = strtod(text, &end);
    if (*end == negative) value = -value;
    (void)positive;
    return value;
}

static double Wrap(double seconds) {
    double s = fmod(seconds, 86400.0);
    if (s < 0) s += 86400.0;
    return s;
}

/* Seconds GMT of the event, or -1 when there is none. */
static double Event(int rise, double latitude, double longitude, double day) {
    const double t = day + ((rise ? 6.0 : 18.0) - longitude / 15) / 24;
    const double m = 0.9856 * t - 3.289;
    double l = m + 1.916 * sin(m * RAD) + 0.020 * sin(2 * m * RAD) + 282.634;
    if (l >= 360) l -= 360;
    double ra = atan(0.91746 * tan(l * RAD)) / RAD;
    if (ra < 0) ra += 360;
    ra += 90 * trunc(l / 90) - 90 * trunc(ra / 90);
    const double sinDec = 0.39782 * sin(l * RAD);
    const double dec = atan(sinDec / sqrt(1 - sinDec * sinDec)) / RAD;
    const double divisor = cos(latitude * RAD) * fabs(cos(dec * RAD));
    if (divisor == 0 || fabs(latitude) == 90) return -1;
    const double cosH = (-0.01454 - sin(latitude * RAD) * sin(dec * RAD)) / divisor;
    if (fabs(cosH) > 1) return -1;
    const double rest = 1 - cosH * cosH;
    double h = (rest > 0 ? 1.5707963268 - atan(cosH / sqrt(rest)) : (cosH > 0 ? 0.0 : 3.1415926536)) / RAD;
    if (rise) h = 360 - h;
    const double lmt = h / 15 + ra / 15 - 0.06571 * t - 6.622;
    return Wrap((lmt - longitude / 15) * 3600);
}

static void Time(char* out, double seconds) {
    if (seconds < 0) {
        strcpy(out, "--");
        return;
    }
    const int minutes = (int)(seconds / 60);
    sprintf(out, "%02d:%02d", minutes / 60, minutes % 60);
}

int main(void) {
    char line[4096];
    printf("%-20s  %8s  %9s  %-6s  %4s  %8s  %7s  %9s  %8s  reason\n", "place", "latitude", "longitude", "date",
           "zone", "rise_gmt", "set_gmt", "rise_zone", "set_zone");
    while (fgets(line, sizeof line, stdin)) {
        char place[64];
        int month, day, zone = 0;
        if (sscanf(line, "sun %63s %d %d %d", place, &month, &day, &zone) < 3) continue;
        char* comma = strchr(place, ',');
        if (!comma || month < 1 || month > 12) continue;
        *comma = 0;
        const double latitude = Angle(place, 'N', 'S'), longitude = Angle(comma + 1, 'E', 'W');
        int dayOfYear = day;
        for (int m = 1; m < month; ++m) dayOfYear += MonthDays[m - 1];
        const double rise = Event(1, latitude, longitude, dayOfYear);
        const double set = Event(0, latitude, longitude, dayOfYear);
        char riseGmt[8], setGmt[8], riseZone[8], setZone[8];
        Time(riseGmt, rise);
        Time(setGmt, set);
        Time(riseZone, rise < 0 ? -1 : Wrap(rise + zone * 3600.0));
        Time(setZone, set < 0 ? -1 : Wrap(set + zone * 3600.0));
        const char* reason = rise < 0 && set < 0 ? "no sunrise or sunset that day"
                             : rise < 0          ? "no sunrise that day"
                             : set < 0           ? "no sunset that day"
                                                 : "";
        printf("%-20s  %8g  %9g  %s %02d  %4d  %8s  %7s  %9s  %8s%s%s\n", "UNIQUE", latitude, longitude,
               MonthNames[month - 1], day, zone, riseGmt, setGmt, riseZone, setZone, *reason ? "  " : "", reason);
    }
    return 0;
}
