#include "psychrometrics/psychrometrics.h"

#include "numeric/elementary/extended_functions.h"
#include "numeric/extended/faults.h"
#include "numeric/number_text.h"

#include <string_view>

namespace humidity {

namespace {

using extended::checked;
using extended::Extended;
using extended::roundToDouble;
using elementary::logarithmTen;
using elementary::powerOfTen;

// Each constant is the 80-bit value nearest its decimal, read as a field
// text is read, so that every processor holds the same value.
Extended decimal(std::string_view text)
{
    return Extended(readNumberText(text, U'.').value);
}

const Extended kKelvinOffset = decimal("273.15");      // K at 0 °C
const Extended kT1 = decimal("273.16");                // triple point of water, K
const Extended kC1 = decimal("10.79574");              // dimensionless
const Extended kC2 = decimal("5.028");                 // dimensionless
const Extended kC3Mantissa = decimal("1.50475");       // c3 = 1.50475 × 10^-4
const Extended kC4 = decimal("-8.2969");               // dimensionless
const Extended kC5Mantissa = decimal("0.42873");       // c5 = 0.42873 × 10^-3
const Extended kC6 = decimal("4.76955");               // dimensionless
const Extended kC7 = decimal("-0.21386");              // log10 of kPa; 0.78614 − 1
const Extended kIceC1 = decimal("-9.09685");           // dimensionless
const Extended kIceC2 = decimal("3.56654");            // dimensionless
const Extended kIceC3 = decimal("0.87682");            // dimensionless
const Extended kCoefficientScale = decimal("0.001");   // typed coefficient to 1/°C
const Extended kPercent = decimal("100");
const Extended kMolarMassRatio = decimal("0.62198");   // ε, water vapour to dry air
const Extended kGramsPerKilogram = decimal("1000");
const Extended kMolarMassOfWater = decimal("18.0153"); // g/mol
const Extended kGasConstant = decimal("8.314462618");  // J/(mol K)
const Extended kPascalsPerKilopascal = decimal("1000");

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

} // namespace humidity
