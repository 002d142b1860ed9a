#include "psychrometrics/dew_point.h"

#include "psychrometrics/detail/dew_point_table.h"
#include "psychrometrics/psychrometrics.h"
#include "psychrometrics/detail/exact_saturation.h"
#include "psychrometrics/detail/saturation_inverse.h"

#include "numeric/elementary/extended_functions.h"

#include <cmath>

namespace humidity {

namespace {

constexpr double kAbsoluteZero = -273.15;  // °C, where the function gives 0
constexpr double kHighestSearched = 3.0e4; // °C, near the function's largest value

} // namespace

namespace {

// y is log10 e to some 106 bits.
std::optional<double> dewPointOfLogarithm(double e, DoubleDouble y)
{
    using namespace saturation_inverse;
    if (const auto fromInverse = fromTable(kDewPointTable, y))
        return fromInverse;
    return solved(e, elementary::logarithmTen(extended::Extended(e)), SaturationVapourPressure, kAbsoluteZero,
                  kHighestSearched);
}

} // namespace

std::optional<double> DewPoint(double e)
{
    // An infinite e is above every saturation, and no logarithm's operand.
    if (!(e > 0) || !std::isfinite(e))
        return std::nullopt;
    return dewPointOfLogarithm(e, saturation_inverse::doubleDoubleLogarithmTen(e));
}

std::optional<double> DewPoint(const VapourPressureOfAir& e)
{
    if (!(e.value > 0) || !std::isfinite(e.value))
        return std::nullopt;
    return dewPointOfLogarithm(e.value, exact::logarithmTen(e.exact));
}

} // namespace humidity
