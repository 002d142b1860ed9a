#include "psychrometrics/frost_point.h"

#include "psychrometrics/detail/frost_point_table.h"
#include "psychrometrics/psychrometrics.h"
#include "psychrometrics/detail/saturation_inverse.h"

#include "numeric/elementary/extended_functions.h"

#include <cmath>

namespace humidity {

namespace {

constexpr double kAbsoluteZero = -273.15; // °C, where the function gives 0
constexpr double kTriplePoint = 0.01;     // °C, the highest frost point

} // namespace

std::optional<double> FrostPoint(double e)
{
    using namespace saturation_inverse;
    // An infinite e is above the triple point's, and no logarithm's operand.
    if (!(e > 0) || !std::isfinite(e))
        return std::nullopt;
    const DoubleDouble y = doubleDoubleLogarithmTen(e);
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

} // namespace humidity
