#include "psychrometrics/detail/saturation_inverse.h"

#include "numeric/elementary/extended_functions.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace humidity::saturation_inverse {

namespace {

constexpr double kTolerance = 1e-13; // relative to max(1 °C, |T|)
constexpr int kMostSteps = 300;
constexpr int kSecantSteps = 40;
constexpr double kLn10 = 2.302585092994046;

using elementary::logarithmTen;
using extended::Extended;

} // namespace

DoubleDouble doubleDoubleOfWide(const std::uint64_t (&limb)[3], int exponent, bool negative)
{
    // The top 128 bits in three pieces that doubles hold exactly, summed.
    const int shift = limb[2] == 0 ? 0 : 64 - std::countl_zero(limb[2]);
    const unsigned __int128 low = static_cast<unsigned __int128>(limb[1]) << 64 | limb[0];
    const unsigned __int128 whole =
        shift == 0 ? low : (static_cast<unsigned __int128>(limb[2]) << (128 - shift)) | (low >> shift);
    const auto piece = [whole](int from, int bits) {
        return static_cast<double>(static_cast<std::uint64_t>(whole >> from) & ((std::uint64_t{1} << bits) - 1));
    };
    const int top = exponent + shift;
    DoubleDouble sum = twoSum(std::ldexp(piece(106, 22), top + 106), std::ldexp(piece(53, 53), top + 53));
    sum = sum + DoubleDouble{std::ldexp(piece(0, 53), top), 0};
    return negative ? -sum : sum;
}

DoubleDouble doubleDoubleLogarithmTen(double e)
{
    const elementary::WideLogarithm wide = elementary::wideLogarithmTen(Extended(e).bits());
    return doubleDoubleOfWide(wide.magnitude, wide.exponent, wide.negative);
}

std::optional<double> solved(double e, Extended logE, double (*saturation)(double), double lowest, double highest)
{
    // log10 E(T) − log10 e: nearly linear in T, so secant steps converge
    // quickly.
    auto misfit = [logE, saturation](double temperature) -> Extended {
        const double E = saturation(temperature);
        return E > 0 ? logarithmTen(Extended(E)) - logE : Extended(-INFINITY);
    };

    // The saturation vapour pressure is below e at lo and at or above it at hi.
    double lo = lowest;
    double hi = highest;
    if (misfit(hi) < 0)
        return std::nullopt;

    // From the inverse of the Magnus formula, secant steps between the last
    // two points, kept inside the bracket.
    // The correctly rounded logarithm: the C libraries' double log differs in
    // the last place between systems, and the start changes the result's bits.
    const double gamma = static_cast<double>(logarithmTen(Extended(e / 0.61094))) * kLn10;
    double x = std::clamp(243.04 * gamma / (17.625 - gamma), lo, hi);
    double previous = std::min(x + 0.01, hi);
    Extended fPrevious = misfit(previous);
    for (int step = 0; step < kMostSteps; ++step) {
        const Extended f = misfit(x);
        if (f == Extended(0))
            return x;
        (f < Extended(0) ? lo : hi) = x;
        const double middle = lo + (hi - lo) / 2;
        double next = middle;
        if (std::isfinite(static_cast<double>(f)) && std::isfinite(static_cast<double>(fPrevious)) && f != fPrevious)
            next = static_cast<double>(x - f * (Extended(x) - previous) / (f - fPrevious));
        // Secant steps that leave the bracket, or keep at it for long, give
        // way to halving, which always ends.
        if (!(next > lo && next < hi) || step >= kSecantSteps)
            next = middle;
        if (std::fabs(next - x) <= kTolerance * std::max(1.0, std::fabs(x)) ||
            hi - lo <= kTolerance * std::max(1.0, std::fabs(lo)))
            return next;
        previous = x;
        fPrevious = f;
        x = next;
    }
    return lo + (hi - lo) / 2;
}

} // namespace humidity::saturation_inverse
