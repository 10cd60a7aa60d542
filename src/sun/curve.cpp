#include "sun/sun.hpp"

namespace vespra {

void DrawCurve() {
    if (!CurveState.loaded) return;
}

}  // namespace vespra
