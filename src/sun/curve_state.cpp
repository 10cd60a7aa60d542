// The curve's record: the one instance, and the functions that change it.
#include <optional>
#include <string>

#include "sun/sun.hpp"
#include "world/map_cells.hpp"

namespace vespra {

namespace {

CurveStateRecord TheCurve;

}  // namespace

const CurveStateRecord& CurveState() { return TheCurve; }

void SetCurveState(const CurveStateRecord& record) { TheCurve = record; }

void SetCurveOffset(double offsetHours) {
    TheCurve.offsetHours = offsetHours;
    TheCurve.shiftColumns = HoursToColumn(offsetHours);
}

void ResetCurveState() { TheCurve = CurveStateRecord{}; }

std::optional<std::string> CurveDateLabel() {
    if (!TheCurve.loaded) return std::nullopt;
    return TheCurve.dateLabel;
}

}  // namespace vespra
