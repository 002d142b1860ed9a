#include "power_of_ten.h"

#include <cmath>

namespace humidity {

namespace {

// log10(2) in two parts: the high part has 44 significant bits, so n times
// it is exact for any |n| below 2^20; the low part holds the rest.
constexpr long double kLog10Of2High = 0x1.34413509f7a00p-2L;
constexpr long double kLog10Of2Low = -5.8314879359042997360194700743537891458689573e-17L;
constexpr long double kLog2Of10 = 3.32192809488736234787031942948939017586483139302458L;

// Past these the result is beyond the extended range whatever the rest.
constexpr long double kLargest = 5000;
// 10^27 = 2^27 × 5^27 and 5^27 fits the 64-bit significand.
constexpr long double kLargestExactPower = 27;

long double twoToTheMinusOne(long double t) // 2^t − 1 for |t| ≤ 1
{
    asm("f2xm1" : "+t"(t));
    return t;
}

long double nearestWhole(long double x) // in the unit's rounding, to nearest
{
    asm("frndint" : "+t"(x));
    return x;
}

long double scaleByPowerOfTwo(long double value, long double n) // value × 2^n, n whole
{
    asm("fscale" : "+t"(value) : "u"(n));
    return value;
}

} // namespace

long double powerOfTen(long double x)
{
    if (std::isnan(x))
        return x;
    if (x > kLargest)
        return scaleByPowerOfTwo(1, 2 * kLargest * kLog2Of10); // overflows, with its flag
    if (x < -kLargest)
        return scaleByPowerOfTwo(1, -2 * kLargest * kLog2Of10); // underflows to 0
    // Whole powers the format holds exactly are exact, and their inverses
    // correctly rounded, as the constants 10^-4 and 10^-3 of the equation.
    if (x == nearestWhole(x) && std::fabs(x) <= kLargestExactPower) {
        long double power = 1;
        for (int k = 0; k < std::fabs(x); ++k)
            power *= 10;
        return x < 0 ? 1 / power : power;
    }
    // 10^x = 2^n × 10^r with n the whole number nearest x·log2(10) and
    // r = x − n·log10(2), |r| ≤ 0.151, taken off in two steps (Cody and Waite).
    const long double n = nearestWhole(x * kLog2Of10);
    const long double r = (x - n * kLog10Of2High) - n * kLog10Of2Low;
    return scaleByPowerOfTwo(1 + twoToTheMinusOne(r * kLog2Of10), n);
}

} // namespace humidity
