// The day-night curve and the sun: curve files and drawing, sunrise and
// sunset, positioning the curve, the solution report.
#pragma once

#include <string>

namespace vespra {

struct CurveStateRecord {
    bool loaded = false;
    double offsetHours = 0.0;   // how far the curve is turned, hours (west negative)
    int shiftColumns = 0;       // HoursToColumn(offsetHours)
    std::string dateLabel;      // the loaded curve's date, as DateText gives it
};

extern CurveStateRecord CurveState;

// Draws the "Day" and "Nite" labels and the curve; nothing when none is loaded.
void DrawCurve();

}  // namespace vespra
