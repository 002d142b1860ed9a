#include "psychrometrics/frost_point.h"

#include "psychrometrics/detail/frost_point_table.h"
#include "psychrometrics/psychrometrics.h"
#include "psychrometrics/detail/exact_saturation.h"
#include "psychrometrics/detail/saturation_inverse.h"

#include "numeric/elementary/extended_functions.h"

#include <cmath>

namespace humidity {

namespace {

constexpr double kAbsoluteZero = -273.15; // °C, where the function gives 0
constexpr double kTriplePoint = 0.01;     // °C, the highest frost point

} // namespace

namespace {

// y is log10 e to some 106 bits.
std::optional<double> frostPointOfLogarithm(double e, DoubleDouble y)
{
    using namespace saturation_inverse;
    std::optional<double> frostPoint = fromTable(kFrostPointTable, y);
    // The table ends above the pressure of the triple point; below it, the
    // solve.
    if (!frostPoint && y.high < kFrostPointTable.first)
        frostPoint = solved(e, elementary::logarithmTen(extended::Extended(e)), SaturationVapourPressureOverIce,
                            kAbsoluteZero, kTriplePoint);
    if (frostPoint && *frostPoint > kTriplePoint)
        return std::nullopt;
    return frostPoint;
}

} // namespace

std::optional<double> FrostPoint(double e)
{
    // An infinite e is above the triple point's, and no logarithm's operand.
    if (!(e > 0) || !std::isfinite(e))
        return std::nullopt;
    return frostPointOfLogarithm(e, saturation_inverse::doubleDoubleLogarithmTen(e));
}

std::optional<double> FrostPoint(const VapourPressureOfAir& e)
{
    if (!(e.value > 0) || !std::isfinite(e.value))
        return std::nullopt;
    return frostPointOfLogarithm(e.value, exact::logarithmTen(e.exact));
}

} // namespace humidity
