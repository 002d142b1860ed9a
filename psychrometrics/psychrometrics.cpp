#include "psychrometrics.h"

#include "platform/elementary/extended_functions.h"
#include "platform/extended/faults.h"

namespace humidity {

namespace {

using extended::checked;
using extended::Extended;
using extended::ExtendedBits;
using extended::roundToDouble;
using elementary::logarithmTen;
using elementary::powerOfTen;

// Each constant is the 80-bit value nearest its decimal (the tests read the
// decimals and compare), given by its bits so that every processor holds
// the same value.
constexpr Extended kKelvinOffset{ExtendedBits{0x8893333333333333, 0x4007}};    // 273.15 K at 0 °C
constexpr Extended kT1{ExtendedBits{0x88947AE147AE147B, 0x4007}};              // 273.16 K, triple point of water
constexpr Extended kC1{ExtendedBits{0xACBB59DDC1E7967D, 0x4002}};              // 10.79574
constexpr Extended kC2{ExtendedBits{0xA0E5604189374BC7, 0x4001}};              // 5.028
constexpr Extended kC3Mantissa{ExtendedBits{0xC09BA5E353F7CED9, 0x3FFF}};      // 1.50475: c3 = 1.50475 × 10^-4
constexpr Extended kC4{ExtendedBits{0x84C01A36E2EB1C43, 0xC002}};              // -8.2969
constexpr Extended kC5Mantissa{ExtendedBits{0xDB827FA1A0CF1801, 0x3FFD}};      // 0.42873: c5 = 0.42873 × 10^-3
constexpr Extended kC6{ExtendedBits{0x98A027525460AA65, 0x4001}};              // 4.76955
constexpr Extended kC7{ExtendedBits{0xDAFE1DA7B0B39192, 0xBFFC}};              // -0.21386, log10 of kPa: 0.78614 − 1
constexpr Extended kCoefficientScale{ExtendedBits{0x83126E978D4FDF3B, 0x3FF5}}; // 0.001: typed coefficient to 1/°C
constexpr Extended kPercent{ExtendedBits{0xC800000000000000, 0x4005}};          // 100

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
