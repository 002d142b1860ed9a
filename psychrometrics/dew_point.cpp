#include "psychrometrics/dew_point.h"

#include "psychrometrics/detail/dew_point_table.h"
#include "psychrometrics/psychrometrics.h"
#include "psychrometrics/detail/saturation_inverse.h"

#include "numeric/elementary/extended_functions.h"

#include <cmath>

namespace humidity {

namespace {

constexpr double kAbsoluteZero = -273.15;  // °C, where the function gives 0
constexpr double kHighestSearched = 3.0e4; // °C, near the function's largest value

} // namespace

std::optional<double> DewPoint(double e)
{
    using namespace saturation_inverse;
    // An infinite e is above every saturation, and no logarithm's operand.
    if (!(e > 0) || !std::isfinite(e))
        return std::nullopt;
    if (const auto fromInverse = fromTable(kDewPointTable, doubleDoubleLogarithmTen(e)))
        return fromInverse;
    return solved(e, elementary::logarithmTen(extended::Extended(e)), SaturationVapourPressure, kAbsoluteZero,
                  kHighestSearched);
}

} // namespace humidity
