#include "sun/sun.hpp"

namespace vespra {

CurveStateRecord CurveState;

void DrawCurve() {
    if (!CurveState.loaded) return;
}

}  // namespace vespra
