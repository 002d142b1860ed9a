#include "dew_point.h"

#include "psychrometrics.h"

#include "platform/elementary/extended_functions.h"

#include <algorithm>
#include <cmath>

namespace humidity {

namespace {

constexpr double kAbsoluteZero = -273.15;  // °C, where the function gives 0
constexpr double kHighestSearched = 3.0e4; // °C, near the function's largest value
constexpr double kTolerance = 1e-13;       // relative to max(1 °C, |T|)
constexpr int kMostSteps = 300;
constexpr int kSecantSteps = 40;
constexpr double kLn10 = 2.302585092994046;

using elementary::logarithmTen;
using extended::Extended;

} // namespace

std::optional<double> DewPoint(double e)
{
    if (!(e > 0))
        return std::nullopt;
    const Extended logE = logarithmTen(Extended(e));
    // log10 E(T) − log10 e: nearly linear in T, so secant steps converge
    // quickly.
    auto misfit = [logE](double temperature) -> Extended {
        const double E = SaturationVapourPressure(temperature);
        return E > 0 ? logarithmTen(Extended(E)) - logE : Extended(-INFINITY);
    };

    // The saturation vapour pressure is below e at lo and at or above it at hi.
    double lo = kAbsoluteZero;
    double hi = kHighestSearched;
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

} // namespace humidity
