#include "psychrometrics/psychrometrics.h"

#include "psychrometrics/detail/constants.h"
#include "psychrometrics/detail/decimal.h"

#include "numeric/elementary/extended_functions.h"
#include "numeric/extended/faults.h"

namespace humidity {

namespace {

using extended::checked;
using extended::Extended;
using extended::roundToDouble;
using elementary::logarithmTen;
using elementary::powerOfTen;

// c3 and c5 are formed from a power of ten at run time, as the equation
// writes them, rather than from a decimal literal that rounds differently.
Extended c3()
{
    static const Extended value = powerOfTen(Extended(-4)) * kC3Mantissa;
    return value;
}

Extended c5()
{
    static const Extended value = powerOfTen(Extended(-3)) * kC5Mantissa;
    return value;
}

// The humidity ratio W, kg of water vapour per kg of dry air, where P is
// above e.
std::optional<Extended> humidityRatio(double e, double P)
{
    if (!(P > e))
        return std::nullopt;
    return checked(kMolarMassRatio * e / (Extended(P) - e));
}

} // namespace

double SaturationVapourPressure(double x)
{
    // Reference: log10 E = c1(1 − T1/T) − c2 log10(T/T1) + c3(1 − 10^(c4(T/T1 − 1)))
    //                      + c5(10^(c6(1 − T1/T)) − 1) + c7,  T = x + 273.15 (K)
    const Extended T = Extended(x) + kKelvinOffset;
    const Extended k3 = c3();
    const Extended k5 = c5();
    double s = roundToDouble(checked(kC1 * (1 - kT1 / T)));
    s = roundToDouble(checked(s - kC2 * logarithmTen(checked(T / kT1))));
    s = roundToDouble(checked(s + k3 * (1 - powerOfTen(checked(kC4 * (T / kT1 - 1))))));
    s = roundToDouble(checked(s + k5 * (powerOfTen(checked(kC6 * (1 - kT1 / T))) - 1) + kC7));
    return roundToDouble(powerOfTen(Extended(s)));
}

double SaturationVapourPressureOverIce(double x)
{
    // Reference: log10 Ei = c1(T1/T − 1) − c2 log10(T1/T) + c3(1 − T/T1) + c7,
    //            T = x + 273.15 (K)
    const Extended T = Extended(x) + kKelvinOffset;
    double s = roundToDouble(checked(kIceC1 * (kT1 / T - 1)));
    s = roundToDouble(checked(s - kIceC2 * logarithmTen(checked(kT1 / T))));
    s = roundToDouble(checked(s + kIceC3 * (1 - T / kT1) + kC7));
    return roundToDouble(powerOfTen(Extended(s)));
}

double SaturationVapourPressureSlope(double x)
{
    // Reference: d log10 E/dT = c1 T1/T² − c2/(T ln 10) − c3 c4 ln 10 · 10^(c4(T/T1 − 1)) / T1
    //                           + c5 c6 ln 10 · 10^(c6(1 − T1/T)) T1/T²
    const Extended T = Extended(x) + kKelvinOffset;
    const Extended third = powerOfTen(checked(kC4 * (T / kT1 - 1)));
    const Extended fourth = powerOfTen(checked(kC6 * (1 - kT1 / T)));
    const Extended squared = checked(T * T);
    const Extended slope = checked(kC1 * kT1 / squared - kC2 / (T * kLn10) - c3() * kC4 * kLn10 * third / kT1 +
                                   c5() * kC6 * kLn10 * fourth * kT1 / squared);
    return roundToDouble(checked(SaturationVapourPressure(x) * kLn10 * slope));
}

double SaturationVapourPressureOverIceSlope(double x)
{
    // Reference: d log10 Ei/dT = −c1 T1/T² + c2/(T ln 10) − c3/T1
    const Extended T = Extended(x) + kKelvinOffset;
    const Extended slope = checked(-(kIceC1 * kT1) / (T * T) + kIceC2 / (T * kLn10) - kIceC3 / kT1);
    return roundToDouble(checked(SaturationVapourPressureOverIce(x) * kLn10 * slope));
}

double BulbDifference(double t, double tw)
{
    return roundToDouble(checked(Extended(t) - tw));
}

double VapourPressure(double t, double tw, double A, double P, double Ew)
{
    const Extended k = checked(kCoefficientScale * A * P);
    return roundToDouble(checked(Ew - k * (Extended(t) - tw)));
}

double RelativeHumidity(double e, double Et)
{
    return roundToDouble(checked(Extended(e) / Et * kPercent));
}

std::optional<double> MixingRatio(double e, double P)
{
    if (!(P > e))
        return std::nullopt;
    const Extended dryAir = Extended(P) - e;
    return roundToDouble(checked(kGramsPerKilogram * kMolarMassRatio * e / dryAir));
}

std::optional<double> SpecificHumidity(double e, double P)
{
    if (!(P > e))
        return std::nullopt;
    const Extended moistAir = Extended(P) - (1 - kMolarMassRatio) * e;
    return roundToDouble(checked(kGramsPerKilogram * kMolarMassRatio * e / moistAir));
}

std::optional<double> AbsoluteHumidity(double e, double t)
{
    const Extended T = Extended(t) + kKelvinOffset;
    if (!(T > Extended(0)))
        return std::nullopt;
    return roundToDouble(checked(kPascalsPerKilopascal * kMolarMassOfWater * e / (kGasConstant * T)));
}

std::optional<double> MoistAirEnthalpy(double t, double e, double P)
{
    const std::optional<Extended> W = humidityRatio(e, P);
    if (!W)
        return std::nullopt;
    return roundToDouble(checked(kDryAirHeat * t + *W * (kLatentHeat + kVapourHeat * t)));
}

std::optional<double> MoistAirSpecificVolume(double t, double e, double P)
{
    const std::optional<Extended> W = humidityRatio(e, P);
    if (!W)
        return std::nullopt;
    return roundToDouble(checked(kDryAirVolume * (Extended(t) + kKelvinOffset) * (1 + kVolumeRatio * *W) / P));
}

double VapourPressureDeficit(double Et, double e)
{
    return roundToDouble(checked(Extended(Et) - e));
}

std::optional<double> MoleFraction(double e, double P)
{
    if (!(P > 0))
        return std::nullopt;
    return roundToDouble(checked(kMillion * e / P));
}

std::optional<double> MoistAirDensity(double t, double e, double P)
{
    const std::optional<Extended> W = humidityRatio(e, P);
    if (!W)
        return std::nullopt;
    return roundToDouble(checked((1 + *W) * P / (kDryAirVolume * (Extended(t) + kKelvinOffset) * (1 + kVolumeRatio * *W))));
}

std::optional<double> DegreeOfSaturation(double e, double Et, double P)
{
    if (!(P > Et) || !(P > e))
        return std::nullopt;
    return roundToDouble(checked(kPercent * e * (Extended(P) - Et) / (Extended(Et) * (Extended(P) - e))));
}

} // namespace humidity
