// The wet bulb to expect against the root GNU MPFR finds at 160 bits by
// Newton's method on the same equation, its constants taken as written: the
// calculator's must be that root rounded to the nearest double. Then round
// trips through the calculator's own relative humidity.

#include "psychrometrics/wet_bulb.h"

#include "psychrometrics/dew_point.h"
#include "psychrometrics/psychrometrics.h"

#include "numeric/extended/faults.h"
#include "numeric/number_text.h"

#include "tests/mpfr_goff_gratch.h"
#include "tests/random_double.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace humidity {
namespace {

using namespace testing;

// The root of Es(tw) − 10⁻³ A P (t − tw) = e from a start within a unit in
// the last place of it: each step doubles the correct bits.
double exactWetBulbFor(const Real& target, double t, double A, double P, WetBulbSurface surface, double start)
{
    const Real kelvin("273.15"), thousand("1000");
    const Real k = Real(A) * Real(P) / thousand;
    Real tw(start);
    for (int step = 0; step < 4; ++step) {
        const LogarithmAndSlope at = (surface == WetBulbSurface::Ice ? overIce : overWater)(tw + kelvin);
        const Real E = exp10(at.value);
        tw = tw - (E - k * (Real(t) - tw) - target) / (E * ln10() * at.slope + k);
    }
    return mpfr_get_d(tw.get(), MPFR_RNDN);
}

// For e = U E(t) / 100.
double exactWetBulb(double t, double U, double A, double P, WetBulbSurface surface, double start)
{
    const Real target = Real(U) * exp10(overWater(Real(t) + Real("273.15")).value) / Real("100");
    return exactWetBulbFor(target, t, A, P, surface, start);
}

// For e = E(Td), the dew point's.
double exactWetBulbFromDewPoint(double t, double Td, double A, double P, WetBulbSurface surface, double start)
{
    return exactWetBulbFor(exp10(overWater(Real(Td) + Real("273.15")).value), t, A, P, surface, start);
}

class WetBulb : public ::testing::Test {
protected:
    extended::Scope scope;
    FixedSeedDraws draws{20261216};
    double uniform(double low, double high) { return draws.uniform(low, high); }
    double tenths(double low, double high) { return std::round(uniform(low * 10, high * 10)) / 10; }
};

// The calculator's U of a reading.
double calculatorsU(double t, double tw, double A, double P, WetBulbSurface surface)
{
    const double Ew = surface == WetBulbSurface::Ice ? SaturationVapourPressureOverIce(tw) : SaturationVapourPressure(tw);
    return RelativeHumidity(VapourPressure(t, tw, A, P, Ew), SaturationVapourPressure(t));
}

std::string text(double value)
{
    return writeNumberText(value, U'.').str();
}

// A tenth of the readings where the build runs slowly (under the sanitizers,
// under an emulator), which reaches the same code.
#ifndef HUMIDITY_SAMPLE_DIVISOR
#define HUMIDITY_SAMPLE_DIVISOR 1
#endif

class WetBulbAgainstMpfr : public WetBulb {};

TEST_F(WetBulbAgainstMpfr, TheNearestDoubleToTheExactRoot)
{
    constexpr double kNearZero = 1e-12;
    int differ = 0, readings = 0, nearZeroRoots = 0;
    for (int i = 0; i < 100000 / HUMIDITY_SAMPLE_DIVISOR; ++i) {
        // Wet wicks from -30 to 45 °C and ice bulbs from -50 to 0 °C; U from
        // a reading, as the calculator gives it, or typed with one decimal.
        const WetBulbSurface surface = i % 4 == 3 ? WetBulbSurface::Ice : WetBulbSurface::Water;
        const bool ice = surface == WetBulbSurface::Ice;
        const double t = ice ? tenths(-50, 0) : tenths(-30, 45);
        const double A = ice ? (i % 8 == 3 ? 0.575 : 0.584) : (i % 3 ? 0.662 : std::round(uniform(5000, 12000)) / 10000);
        const double P = tenths(50, 105);
        double U;
        if (i % 2 == 0) {
            U = calculatorsU(t, t - tenths(0, ice ? 3 : 12), A, P, surface);
        } else {
            U = tenths(ice ? 40 : 1, 100);
        }
        const std::optional<double> tw = humidity::WetBulb(t, U, A, P, surface);
        if (!tw) {
            // Only an ice bulb's root can lie beyond its range, above the
            // triple point.
            EXPECT_TRUE(ice) << t << " " << U;
            EXPECT_GT(exactWetBulb(t, U, A, P, surface, 0.01), 0.01) << t << " " << U;
            continue;
        }
        ++readings;
        const double exact = exactWetBulb(t, U, A, P, surface, *tw);
        // Within 1e-12 °C of 0 °C a double's last place is below what some
        // 100 bits of a temperature near 273 K resolve: there, within 1e-28.
        const bool nearZero = std::fabs(exact) < kNearZero;
        nearZeroRoots += nearZero;
        if ((nearZero ? std::fabs(*tw - exact) > 1e-28 : *tw != exact) && ++differ <= 5)
            ADD_FAILURE() << (ice ? "ice " : "water ") << t << " " << U << " " << A << " " << P << ": " << *tw
                          << " against " << exact;
    }
    EXPECT_EQ(differ, 0) << "of " << readings << " readings, " << nearZeroRoots << " of them within 1e-12 of 0 °C";
    EXPECT_GT(readings, 90000 / HUMIDITY_SAMPLE_DIVISOR);
}

// From a dew point the root is the exact one for E(Td), not for the U that
// E(Td) / E(t) rounds to, which moves it by up to some twenty units in its
// last place.
TEST_F(WetBulbAgainstMpfr, FromADewPointTheNearestDoubleToTheExactRoot)
{
    EXPECT_EQ(WetBulbFromDewPoint(3.85, -4.24, 0.662, 69.8, WetBulbSurface::Water), 0.14886924514497105);
    int differ = 0, readings = 0;
    for (int i = 0; i < 20000 / HUMIDITY_SAMPLE_DIVISOR; ++i) {
        const WetBulbSurface surface = i % 4 == 3 ? WetBulbSurface::Ice : WetBulbSurface::Water;
        const bool ice = surface == WetBulbSurface::Ice;
        const double t = ice ? tenths(-50, 0) : tenths(-30, 45);
        const double Td = std::round((t - uniform(0, 20)) * 100) / 100;
        const double A = ice ? 0.584 : 0.662, P = tenths(50, 105);
        const std::optional<double> tw = WetBulbFromDewPoint(t, Td, A, P, surface);
        if (!tw)
            continue;
        ++readings;
        const double exact = exactWetBulbFromDewPoint(t, Td, A, P, surface, *tw);
        if (std::fabs(exact) >= 1e-12 ? *tw != exact : std::fabs(*tw - exact) > 1e-28)
            if (++differ <= 5)
                ADD_FAILURE() << (ice ? "ice " : "water ") << t << " " << Td << " " << P << ": " << *tw << " against "
                              << exact;
    }
    EXPECT_EQ(differ, 0) << "of " << readings;
    EXPECT_GT(readings, 15000 / HUMIDITY_SAMPLE_DIVISOR);
    EXPECT_FALSE(WetBulbFromDewPoint(20, NAN, 0.662, 100, WetBulbSurface::Water));
    EXPECT_FALSE(WetBulbFromDewPoint(20, -300, 0.662, 100, WetBulbSurface::Water));
}

// The calculator's U at the wet bulb found for a U is that U again but for
// the calculator's own roundings (E to double, e, the quotient), which the
// exact root does not share: within 2e-13 % (two units of the 15th digit of
// a U from 10 to 100 %), and the same 15 digits for nearly every reading.
TEST_F(WetBulb, RoundTripsThroughTheCalculatorsRelativeHumidity)
{
    int readings = 0, lastDigitDiffers = 0;
    auto check = [&](double t, double U, double tw) {
        const std::optional<double> found = humidity::WetBulb(t, U, 0.662, 100, WetBulbSurface::Water);
        ASSERT_TRUE(found) << t << " " << U;
        if (!std::isnan(tw)) {
            EXPECT_NEAR(*found, tw, 1e-13) << t << " " << U;
        }
        const double again = calculatorsU(t, *found, 0.662, 100, WetBulbSurface::Water);
        EXPECT_LE(std::fabs(again - U), 2e-13) << t << " " << U;
        ++readings;
        lastDigitDiffers += text(again) != text(U);
    };
    // Every dry bulb in tenths from -10 to 40 °C (in steps of 0.7): wet bulbs
    // in tenths, and U typed in tenths of a percent.
    for (int dry = -100; dry <= 400; dry += 7) {
        for (int depression = 0; depression <= 100; depression += 3) {
            const double t = dry / 10.0, tw = (dry - depression) / 10.0;
            const double U = calculatorsU(t, tw, 0.662, 100, WetBulbSurface::Water);
            if (U > 1)
                check(t, U, tw);
        }
        for (int tenths = 10; tenths <= 1000; tenths += 7)
            check(dry / 10.0, tenths / 10.0, NAN);
    }
    EXPECT_LT(lastDigitDiffers, readings / 20) << "of " << readings;
}

TEST_F(WetBulb, EdgesOfTheEquation)
{
    // Saturated air: the wet bulb is the dry bulb, exactly (at 0 °C within
    // 1e-28, the evaluation's resolution there).
    EXPECT_NEAR(*humidity::WetBulb(0, 100, 0.662, 100, WetBulbSurface::Water), 0, 1e-28);
    for (const double t : {-20.0, 0.5, 22.0, 45.0})
        EXPECT_EQ(*humidity::WetBulb(t, 100, 0.662, 100, WetBulbSurface::Water), t);
    // No coefficient: the wet bulb is the dew point.
    const double e = 0.5 * SaturationVapourPressure(20);
    EXPECT_NEAR(*humidity::WetBulb(20, 50, 0, 100, WetBulbSurface::Water), *DewPoint(e), 1e-12);
    // Above 100 % the wet bulb is above the dry bulb.
    EXPECT_GT(*humidity::WetBulb(20, 105, 0.662, 100, WetBulbSurface::Water), 20);
    // An ice bulb's root above the triple point, and what has no root.
    EXPECT_FALSE(humidity::WetBulb(5, 100, 0.575, 100, WetBulbSurface::Ice));
    EXPECT_TRUE(humidity::WetBulb(-5, 100, 0.575, 100, WetBulbSurface::Ice));
    EXPECT_FALSE(humidity::WetBulb(20, 50, -0.662, 100, WetBulbSurface::Water));
    EXPECT_FALSE(humidity::WetBulb(20, NAN, 0.662, 100, WetBulbSurface::Water));
    EXPECT_FALSE(humidity::WetBulb(-300, 50, 0.662, 100, WetBulbSurface::Water));
    EXPECT_FALSE(humidity::WetBulb(20, -1e6, 0.662, 100, WetBulbSurface::Water));
    // Dry air has its wet bulb, and so has the negative U of a reading
    // drier still; dry bulbs past the curve's peak, up to the largest
    // double, have none (these once read far past the logarithm's table).
    EXPECT_LT(*humidity::WetBulb(20, 0, 0.662, 100, WetBulbSurface::Water), 20);
    EXPECT_LT(*humidity::WetBulb(20, -26.1, 0.556, 109.589, WetBulbSurface::Water),
              *humidity::WetBulb(20, 0, 0.556, 109.589, WetBulbSurface::Water));
    for (const auto& [t, U] : {std::pair{1.7976931348623157e308, -26.1}, {1.7976931348623157e308, 50.0}, {1e300, 50.0},
                               {3.1e4, 50.0}})
        EXPECT_FALSE(humidity::WetBulb(t, U, 0.556, 109.589, WetBulbSurface::Water)) << t << " " << U;
}

TEST_F(WetBulb, RelativeHumidityFromTheDewPoint)
{
    EXPECT_EQ(RelativeHumidityFromDewPoint(15, 15), 100);
    // The dew point of a reading's e gives the reading's U within the
    // rounding of the dew point to a double and of E(Td).
    for (int dry = -100; dry <= 400; dry += 13)
        for (int depression = 0; depression <= 80; depression += 7) {
            const double t = dry / 10.0, tw = (dry - depression) / 10.0;
            const double e = VapourPressure(t, tw, 0.662, 100, SaturationVapourPressure(tw));
            if (!(e > 0.05))
                continue;
            const double U = RelativeHumidity(e, SaturationVapourPressure(t));
            EXPECT_NEAR(RelativeHumidityFromDewPoint(t, *DewPoint(e)), U, 1e-15 * U) << t << " " << tw;
        }
}

} // namespace
} // namespace humidity
