#include "psychrometrics.h"

#include "platform/fpu.h"
#include "platform/power_of_ten.h"

#include <cmath>

namespace humidity {

namespace {

using fpu::checked;
using fpu::roundToDouble;

constexpr long double kKelvinOffset = 273.15L; // K at 0 °C
constexpr long double kT1 = 273.16L;           // triple point of water, K
constexpr long double kC1 = 10.79574L;         // dimensionless
constexpr long double kC2 = 5.028L;            // dimensionless
constexpr long double kC3Mantissa = 1.50475L;  // c3 = 1.50475 × 10^-4
constexpr long double kC4 = -8.2969L;          // dimensionless
constexpr long double kC5Mantissa = 0.42873L;  // c5 = 0.42873 × 10^-3
constexpr long double kC6 = 4.76955L;          // dimensionless
constexpr long double kC7 = -0.21386L;         // log10 of kPa; 0.78614 − 1
constexpr long double kCoefficientScale = 0.001L; // typed coefficient to 1/°C
constexpr long double kPercent = 100.0L;

// c3 and c5 are formed from a power of ten at run time, as the equation
// writes them, rather than from a decimal literal that rounds differently.
long double c3()
{
    static const long double value = powerOfTen(-4) * kC3Mantissa;
    return value;
}

long double c5()
{
    static const long double value = powerOfTen(-3) * kC5Mantissa;
    return value;
}

} // namespace

double SaturationVapourPressure(double x)
{
    // Reference: log10 E = c1(1 − T1/T) − c2 log10(T/T1) + c3(1 − 10^(c4(T/T1 − 1)))
    //                      + c5(10^(c6(1 − T1/T)) − 1) + c7,  T = x + 273.15 (K)
    const long double T = x + kKelvinOffset;
    const long double k3 = c3();
    const long double k5 = c5();
    double s = roundToDouble(checked(kC1 * (1 - kT1 / T)));
    s = roundToDouble(checked(s - kC2 * checked(log10l(T / kT1))));
    s = roundToDouble(checked(s + k3 * (1 - checked(powerOfTen(kC4 * (T / kT1 - 1))))));
    s = roundToDouble(checked(s + k5 * (checked(powerOfTen(kC6 * (1 - kT1 / T))) - 1) + kC7));
    return roundToDouble(checked(powerOfTen(s)));
}

double BulbDifference(double t, double tw)
{
    return roundToDouble(checked(static_cast<long double>(t) - tw));
}

double VapourPressure(double t, double tw, double A, double P, double Ew)
{
    const long double k = checked(kCoefficientScale * A * P);
    return roundToDouble(checked(Ew - k * (static_cast<long double>(t) - tw)));
}

double RelativeHumidity(double e, double Et)
{
    return roundToDouble(checked(static_cast<long double>(e) / Et * kPercent));
}

} // namespace humidity
