// The numeric helpers of the MUF model.
#include <algorithm>
#include <cmath>

#include "muf/muf_model.hpp"

namespace vespra {

double ClampUnit(double x) {
    if (x < -1.0) return -1.0;
    if (x > 1.0) return 1.0;
    return x;
}

double Power(double x, double y) {
    // The negated test also catches NaN, so it gives 0 instead of reaching the logarithm.
    if (!(x > 0.0)) return 0.0;
    return std::exp(y * std::log(x));
}

double SafeExp(double x) {
    if (x < -88.029) return 0.0;
    return std::exp(x);
}

double ArcCos(double x) {
    // The two cut-offs keep the square root below from reaching zero; the smallest nonzero angle
    // returned is about 4.5e-5 radians.
    if (x > 0.999999999) return 0.0;
    if (x < -0.999999999) return MufPi;
    return MufHalfPi - std::atan(x / std::sqrt(1.0 - x * x));
}

double Sgn(double x) {
    if (x > 0.0) return 1.0;
    if (x < 0.0) return -1.0;
    return 0.0;
}

}  // namespace vespra
