#pragma once

#include "psychrometrics/vapour_pressure_of_air.h"

#include <optional>

namespace humidity {

// The frost point, °C: the temperature at or below the triple point (0.01 °C)
// whose saturation vapour pressure over ice, by
// SaturationVapourPressureOverIce, is the vapour pressure e, kPa.
//
// Computed as the dew point is (see DewPoint): for e from 1e-6 kPa (a frost
// point of about −102 °C) up, the exact inverse of the equation, its constants
// taken as written and no rounding between its terms, to within 1e-24 °C
// before the result is rounded to a double (from a table of polynomials that
// scripts/generate-dew-and-frost-point-tables fits): the double nearest the
// true frost point but where that lies within about 1e-18 of halfway between
// two doubles. Below 1e-6 kPa, a safeguarded secant solve on the function
// itself, to within 1e-9 °C. Nullopt where e is not positive, or where the
// frost point would be above the triple point (e above 0.611139 kPa), where
// the ice and water equations meet and above which the dew point applies:
// the limit is that point rather than 0 °C so that saturated air at 0 °C,
// whose frost point rounds either side of 0, always has one. The same bits
// on every processor. Must run inside an extended::Scope.
// Reference: the frost point Tf satisfies Ei(Tf) = e, WMO-No. 8, Annex 4.B.
std::optional<double> FrostPoint(double e);

// The same for the vapour pressure of a hygrometer's air: the root for its
// exact value, from the logarithm of e.exact (beyond the table, the solve on
// e.value), so the double nearest the exact frost point of the formulas as
// written for the inputs as typed.
std::optional<double> FrostPoint(const VapourPressureOfAir& e);

} // namespace humidity
