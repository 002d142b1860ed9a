#include "psychrometrics.h"

#include "platform/elementary/extended_functions.h"
#include "platform/extended/faults.h"
#include "platform/number_text.h"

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
const Extended kCoefficientScale = decimal("0.001");   // typed coefficient to 1/°C
const Extended kPercent = decimal("100");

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

} // namespace humidity
