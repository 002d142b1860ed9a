#pragma once

#include <optional>

namespace humidity {

// The dew point over water, °C: the temperature at which
// SaturationVapourPressure equals the vapour pressure e, kPa. Found with a
// safeguarded secant solve on that same function, so it agrees with the
// calculator's saturation vapour pressure to within 1e-9 °C wherever e is a
// positive normal number. No temperature has a saturation vapour pressure of
// zero or less, or above the function's largest value (about 1e23 kPa near
// 3e4 °C): then there is none. Must run inside an extended::Scope.
// Reference: the dew point Td satisfies E(Td) = e, WMO-No. 8, Annex 4.B.
std::optional<double> DewPoint(double e);

} // namespace humidity
