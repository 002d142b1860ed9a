// The dew and frost points against the root of the Goff–Gratch equation,
// over water and over ice, that GNU MPFR finds at 160 bits, by Newton's
// method on the equation with its constants taken as written: the
// calculator's must be that root rounded to the nearest double, over the
// vapour pressures readings give and far beyond.

#include "psychrometrics/dew_point.h"
#include "psychrometrics/frost_point.h"
#include "psychrometrics/psychrometrics.h"

#include "numeric/extended/faults.h"

#include "tests/mpfr_goff_gratch.h"
#include "tests/random_double.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace humidity {
namespace {

using namespace testing;

// The temperature, °C, whose saturation vapour pressure on the curve is e
// kPa, from a start close to it: each Newton step on log10 E(T) − log10 e
// doubles the correct bits.
double exactInverse(Curve curve, double e, double start)
{
    const Real kelvin("273.15");
    const Real target = log10(Real(e));
    Real T = Real(start) + kelvin;
    for (int step = 0; step < 3; ++step) {
        const LogarithmAndSlope at = curve(T);
        T = T - (at.value - target) / at.slope;
    }
    const Real celsius = T - kelvin;
    return mpfr_get_d(celsius.get(), MPFR_RNDN);
}

// A surface's inverse, and the readings that reach it: a psychrometer's
// bulbs, its coefficient, and the vapour pressures its table covers.
struct Surface {
    const char* name;
    std::optional<double> (*inverse)(double e);
    double (*saturation)(double celsius);
    Curve curve;
    double coefficient;
    double lowestTenths, highestTenths; // dry bulb, tenths of a degree
    double lowestLog, highestLog;       // log10 of kPa, the table's
    double highestInverted;             // kPa
};

const Surface kSurfaces[] = {
    {"water", DewPoint, SaturationVapourPressure, overWater, 0.662, -300, 450, -6, 2.25, 1e23},
    // Up to the triple point.
    {"ice", FrostPoint, SaturationVapourPressureOverIce, overIce, 0.584, -500, 0, -6, -0.2139, 0.611},
};

class InverseAgainstMpfr : public ::testing::TestWithParam<Surface> {
protected:
    extended::Scope scope;
    FixedSeedDraws draws{20261215};
    double uniform(double low, double high) { return draws.uniform(low, high); }
};

// A tenth of the readings where the build runs slowly (under the sanitizers,
// under an emulator), which reaches the same code.
#ifndef HUMIDITY_SAMPLE_DIVISOR
#define HUMIDITY_SAMPLE_DIVISOR 1
#endif

TEST_P(InverseAgainstMpfr, TheNearestDoubleToTheRootOverTheTable)
{
    const Surface& surface = GetParam();
    int differ = 0;
    for (int i = 0; i < 100000 / HUMIDITY_SAMPLE_DIVISOR; ++i) {
        // Half from readings a psychrometer gives, half over every pressure
        // the table covers, spread evenly in its logarithm.
        double e;
        if (i % 2 == 0) {
            const double t = std::round(uniform(surface.lowestTenths, surface.highestTenths)) / 10,
                         tw = t - std::round(uniform(0, 80)) / 10;
            e = VapourPressure(t, tw, surface.coefficient, std::round(uniform(850, 1030)) / 10, surface.saturation(tw));
            if (!(e > 0))
                continue;
        } else {
            e = std::pow(10.0, uniform(surface.lowestLog, surface.highestLog));
        }
        const auto inverse = surface.inverse(e);
        ASSERT_TRUE(inverse) << e;
        const double exact = exactInverse(surface.curve, e, *inverse);
        if (*inverse != exact && ++differ <= 5)
            ADD_FAILURE() << "e " << e << ": " << *inverse << " against " << exact;
    }
    EXPECT_EQ(differ, 0);
}

TEST_P(InverseAgainstMpfr, BeyondTheTableWithinANanokelvin)
{
    const Surface& surface = GetParam();
    for (const double e : {1e-300, 1e-20, 9.9e-7, 178.0, 1e4, 1e20}) {
        if (e > surface.highestInverted)
            continue;
        const auto inverse = surface.inverse(e);
        ASSERT_TRUE(inverse) << e;
        EXPECT_NEAR(*inverse, exactInverse(surface.curve, e, *inverse), 1e-9) << e;
    }
    // No temperature's saturation is infinite, nor is any NaN or nonpositive e's.
    for (const double e : {double(INFINITY), -double(INFINITY), double(NAN), 0.0, -0.0, -1e-300})
        EXPECT_FALSE(surface.inverse(e)) << e;
}

// The equation over ice as the calculator evaluates it, its terms rounded to
// double one by one, against the exact value, every hundredth of a degree
// from -100 °C to the triple point.
TEST(OverIceAgainstMpfr, WithinTenToTheMinusFourteen)
{
    extended::Scope scope;
    double worst = 0;
    for (int hundredths = -10000; hundredths <= 1; ++hundredths) {
        const double t = hundredths / 100.0;
        const Real exact = exp10(overIce(Real(t) + Real("273.15")).value);
        const Real error = Real(SaturationVapourPressureOverIce(t)) / exact - kOne;
        worst = std::max(worst, std::fabs(mpfr_get_d(error.get(), MPFR_RNDN)));
    }
    EXPECT_LE(worst, 1e-14);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, InverseAgainstMpfr, ::testing::ValuesIn(kSurfaces),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace humidity
