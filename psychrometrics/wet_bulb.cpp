#include "psychrometrics/wet_bulb.h"

#include "psychrometrics/detail/constants.h"
#include "psychrometrics/detail/double_double.h"
#include "psychrometrics/detail/saturation_inverse.h"

#include "numeric/elementary/elementary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace humidity {

namespace {

using DD = DoubleDouble;

constexpr double kLn10 = 2.302585092994046;
constexpr double kAbsoluteZero = -273.15;  // °C, where the curves give 0
constexpr double kHighestOverWater = 3.0e4; // °C, near the water curve's peak
constexpr double kTriplePoint = 0.01;       // °C, the highest ice bulb
constexpr int kMostSteps = 200;
constexpr double kStartTolerance = 1e-12; // relative to max(1 °C, |tw|)
constexpr int kWideSteps = 3;             // each doubles the correct bits from 1e-12

DD exactly(double x)
{
    return {x, 0};
}

// A constant as the equation writes it, "-8.2969" being −82969 / 10^4.
DD doubleDoubleDecimal(std::string_view text)
{
    const bool negative = text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    std::uint64_t mantissa = 0;
    int decimals = 0;
    bool fraction = false;
    for (const char c : text) {
        if (c == '.') {
            fraction = true;
            continue;
        }
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
        decimals += fraction;
    }
    const DD value = exactly(static_cast<double>(mantissa)) / exactly(std::pow(10.0, decimals));
    return negative ? -value : value;
}

struct Constants {
    DD kelvin, t1, c1, c2, c3, c4, c5, c6, c7, ice1, ice2, ice3;
};

const Constants& constants()
{
    static const Constants value = {
        doubleDoubleDecimal(kKelvinOffsetText), doubleDoubleDecimal(kT1Text),
        doubleDoubleDecimal(kC1Text),           doubleDoubleDecimal(kC2Text),
        doubleDoubleDecimal(kC3MantissaText) / exactly(1e4), doubleDoubleDecimal(kC4Text),
        doubleDoubleDecimal(kC5MantissaText) / exactly(1e3), doubleDoubleDecimal(kC6Text),
        doubleDoubleDecimal(kC7Text),           doubleDoubleDecimal(kIceC1Text),
        doubleDoubleDecimal(kIceC2Text),        doubleDoubleDecimal(kIceC3Text),
    };
    return value;
}

// log10 x of a positive x: the wide logarithm of its high part, and the
// low part's first-order share.
DD logarithmTen(DD x)
{
    return saturation_inverse::doubleDoubleLogarithmTen(x.high) + exactly(x.low / (x.high * kLn10));
}

// 10^y: the wide power of the high part times 10^low = 1 + z + z²/2,
// z = low ln 10 (below 1e-11, so the next term is below 1e-34).
DD powerOfTen(DD y)
{
    constexpr double kSmallest = 0x1p-60, kLargest = 0x1p12;
    if (std::fabs(y.high) < kSmallest) {
        const DD z = y * exactly(kLn10);
        return exactly(1) + z + exactly(z.high * z.high / 2);
    }
    if (!(std::fabs(y.high) < kLargest))
        return exactly(y.high < 0 ? 0 : INFINITY);
    const elementary::WidePower wide = elementary::widePowerOfTen(extended::Extended(y.high).bits());
    const std::uint64_t limbs[3] = {wide.magnitude[0], wide.magnitude[1], 0};
    const DD high = saturation_inverse::doubleDoubleOfWide(limbs, wide.exponent, false);
    const double z = y.low * kLn10;
    return high + high * exactly(z + z * z / 2);
}

// The two curves, kPa, at T kelvin, as psychrometrics.cpp writes them.
DD overWater(DD T)
{
    const Constants& k = constants();
    const DD one = exactly(1), ratio = T / k.t1, inverse = k.t1 / T;
    return powerOfTen(k.c1 * (one - inverse) - k.c2 * logarithmTen(ratio) +
                      k.c3 * (one - powerOfTen(k.c4 * (ratio - one))) +
                      k.c5 * (powerOfTen(k.c6 * (one - inverse)) - one) + k.c7);
}

DD overIce(DD T)
{
    const Constants& k = constants();
    const DD one = exactly(1), ratio = k.t1 / T;
    return powerOfTen(k.ice1 * (ratio - one) - k.ice2 * logarithmTen(ratio) + k.ice3 * (one - T / k.t1) + k.c7);
}

} // namespace

namespace {

// The root of Es(tw) − 10⁻³ A P (t − tw) = e: e is target as the calculator's
// doubles give it, for the first solve, and exactTarget, the same in
// double-double arithmetic, for Newton's last steps.
std::optional<double> rootForVapourPressure(double t, double target, DD exactTarget, double A, double P,
                                            WetBulbSurface surface)
{
    const bool ice = surface == WetBulbSurface::Ice;
    double (*const saturation)(double) = ice ? SaturationVapourPressureOverIce : SaturationVapourPressure;
    double (*const slope)(double) = ice ? SaturationVapourPressureOverIceSlope : SaturationVapourPressureSlope;

    // On the calculator's own functions first: f rises with tw.
    const double k = A * P / 1000;
    auto misfit = [&](double tw) { return saturation(tw) - k * (t - tw) - target; };
    double lo = kAbsoluteZero, hi = ice ? kTriplePoint : t;
    if (misfit(lo) > 0)
        return std::nullopt;
    for (double step = 1; !ice && misfit(hi) < 0; step *= 2) {
        if (hi >= kHighestOverWater)
            return std::nullopt;
        hi = std::min(hi + step, kHighestOverWater);
    }
    if (misfit(hi) < 0)
        return std::nullopt;
    double x = hi;
    for (int step = 0; step < kMostSteps; ++step) {
        const double f = misfit(x);
        (f < 0 ? lo : hi) = x;
        double next = x - f / (slope(x) + k);
        if (!(next > lo && next < hi))
            next = lo + (hi - lo) / 2;
        const bool close = std::fabs(next - x) <= kStartTolerance * std::max(1.0, std::fabs(x));
        x = next;
        if (close || hi - lo <= kStartTolerance * std::max(1.0, std::fabs(lo)))
            break;
    }

    // Then Newton's steps on the exact equation, to some 100 bits.
    const Constants& constants = humidity::constants();
    const DD exactK = twoProduct(A, P) / exactly(1000);
    DD tw = exactly(x);
    for (int step = 0; step < kWideSteps; ++step) {
        const DD T = tw + constants.kelvin;
        const DD f = (ice ? overIce(T) : overWater(T)) - exactK * (exactly(t) - tw) - exactTarget;
        tw = tw - exactly(f.high / (slope(tw.high) + k));
        if (!std::isfinite(tw.high))
            return std::nullopt;
    }
    return quickTwoSum(tw.high, tw.low).high;
}

// Beyond the water curve's peak E(t) no longer rises: no root to seek.
bool solvable(double t, double A, double P)
{
    return std::isfinite(t) && std::isfinite(A) && std::isfinite(P) && !(A * P < 0) && t >= kAbsoluteZero &&
           t <= kHighestOverWater;
}

} // namespace

std::optional<double> WetBulb(double t, double U, double A, double P, WetBulbSurface surface)
{
    if (!solvable(t, A, P) || !std::isfinite(U))
        return std::nullopt;
    const DD exactTarget = exactly(U) * overWater(exactly(t) + constants().kelvin) / exactly(100);
    return rootForVapourPressure(t, U / 100 * SaturationVapourPressure(t), exactTarget, A, P, surface);
}

std::optional<double> WetBulbFromDewPoint(double t, double Td, double A, double P, WetBulbSurface surface)
{
    if (!solvable(t, A, P) || !std::isfinite(Td) || Td < kAbsoluteZero || Td > kHighestOverWater)
        return std::nullopt;
    const DD exactTarget = overWater(exactly(Td) + constants().kelvin);
    return rootForVapourPressure(t, SaturationVapourPressure(Td), exactTarget, A, P, surface);
}

double RelativeHumidityFromDewPoint(double t, double Td)
{
    return RelativeHumidity(SaturationVapourPressure(Td), SaturationVapourPressure(t));
}

} // namespace humidity
