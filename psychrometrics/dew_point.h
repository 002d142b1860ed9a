#pragma once

#include "psychrometrics/vapour_pressure_of_air.h"

#include <optional>

namespace humidity {

// The dew point over water, °C: the temperature whose saturation vapour
// pressure by the Goff–Gratch equation is the vapour pressure e, kPa.
//
// For e from 1e-6 to 177 kPa (dew points from about −102 to 116 °C) it is
// the exact inverse of the equation, its constants taken as written and no
// rounding between its terms, to within 3e-22 °C before the result is
// rounded to a double (from log10 e, correctly rounded, through a table of
// polynomials that scripts/generate-dew-and-frost-point-tables fits): the double nearest
// the true dew point but where that lies within about 1e-18 of halfway
// between two doubles. Beyond that range it is found with a safeguarded
// secant solve on SaturationVapourPressure itself, to within 1e-9 °C wherever
// e is a positive normal number. No temperature has a saturation vapour
// pressure of zero or less, or above the function's largest value (about
// 1e23 kPa near 3e4 °C), an infinite e among them: then there is none. The same bits on every
// processor. Must run inside an extended::Scope.
// Reference: the dew point Td satisfies E(Td) = e, WMO-No. 8, Annex 4.B.
std::optional<double> DewPoint(double e);

// The same for the vapour pressure of a hygrometer's air: the root for its
// exact value, from the logarithm of e.exact (beyond the table, the solve on
// e.value), so the double nearest the exact dew point of the formulas as
// written for the inputs as typed.
std::optional<double> DewPoint(const VapourPressureOfAir& e);

} // namespace humidity
