#include "psychrometrics/atmosphere.h"

#include "psychrometrics/detail/constants.h"

#include "numeric/elementary/extended_functions.h"
#include "numeric/extended/faults.h"

namespace humidity {

namespace {

using elementary::logarithmTen;
using elementary::powerOfTen;
using extended::checked;
using extended::Extended;
using extended::roundToDouble;

const Extended kSeaLevelPressure = decimal("101.325");   // kPa
const Extended kAltitudeScale = decimal("2.25577e-5");  // 1/m
const Extended kAtmosphereExponent = decimal("5.2559"); // dimensionless
const Extended kHalfLapseRate = decimal("0.00325");     // K/m, half of 0.0065
const Extended kDryAirGasConstant = decimal("287.055"); // J/(kg K)
const Extended kGravity = decimal("9.807");             // m/s²
const Extended kLog10OfE = decimal("0.43429448190325182765112891891660508");

} // namespace

std::optional<double> StandardAtmospherePressure(double Z)
{
    const Extended base = checked(1 - kAltitudeScale * Z);
    if (!(base > Extended(0)))
        return std::nullopt;
    return roundToDouble(checked(kSeaLevelPressure * powerOfTen(checked(kAtmosphereExponent * logarithmTen(base)))));
}

std::optional<double> StationPressure(double p0, double Z, double t)
{
    const Extended meanTemperature = checked(Extended(t) + kKelvinOffset + kHalfLapseRate * Z);
    if (!(meanTemperature > Extended(0)))
        return std::nullopt;
    // exp(x) = 10^(x log10 e).
    const Extended exponent = checked(-(kGravity * Z) / (kDryAirGasConstant * meanTemperature) * kLog10OfE);
    return roundToDouble(checked(p0 * powerOfTen(exponent)));
}

} // namespace humidity
