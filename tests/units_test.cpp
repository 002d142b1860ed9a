// Conversions from other instruments' units: temperatures against the
// exact value GNU MPFR rounds to double, round trips, and the pressures'
// factors.

#include "psychrometrics/units.h"

#include "numeric/exceptions.h"
#include "numeric/extended/faults.h"
#include "numeric/number_text.h"

#include "tests/random_double.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace humidity {
namespace {

class Units : public ::testing::Test {
protected:
    extended::Scope scope;
};

std::string text(double value)
{
    return writeNumberText(value, U'.').str();
}

// (a x + b) / c exactly, rounded once to double.
double exactAffine(double x, long a, long b, long c)
{
    mpfr_t v;
    mpfr_init2(v, 256);
    mpfr_set_d(v, x, MPFR_RNDN);
    mpfr_mul_si(v, v, a, MPFR_RNDN); // exact at 256 bits
    mpfr_add_si(v, v, b, MPFR_RNDN);
    mpfr_div_si(v, v, c, MPFR_RNDN); // 256 bits, then once to double:
    const double result = mpfr_get_d(v, MPFR_RNDN); // no tie is that close
    mpfr_clear(v);
    return result;
}

TEST_F(Units, FixedPointsOfTheScales)
{
    const struct {
        double fahrenheit, celsius;
    } cases[] = {{-40, -40}, {32, 0}, {212, 100}, {-459.67, -273.15}, {50, 10}};
    for (const auto& c : cases) {
        EXPECT_EQ(text(CelsiusFromFahrenheit(c.fahrenheit)), text(c.celsius)) << c.fahrenheit;
        EXPECT_EQ(text(FahrenheitFromCelsius(c.celsius)), text(c.fahrenheit)) << c.celsius;
    }
    EXPECT_EQ(text(CelsiusFromFahrenheit(98.6)), "37");
}

// Every reading in tenths and hundredths of a degree, and doubles of every
// magnitude the header promises, spread evenly in their logarithm.
TEST_F(Units, TemperaturesAreTheNearestDoubleToTheExactValueAgainstMpfr)
{
    testing::FixedSeedDraws draws(20260401);
    int differ = 0;
    auto check = [&differ](double x) {
        const double toCelsius = CelsiusFromFahrenheit(x), toFahrenheit = FahrenheitFromCelsius(x);
        if (toCelsius != exactAffine(x, 5, -160, 9) && ++differ <= 5)
            ADD_FAILURE() << "°F " << x;
        if (toFahrenheit != exactAffine(x, 9, 160, 5) && ++differ <= 5)
            ADD_FAILURE() << "°C " << x;
    };
    for (int hundredths = -50000; hundredths <= 50000; ++hundredths)
        check(hundredths / 100.0);
    for (int i = 0; i < 200000; ++i) {
        const double magnitude = std::exp2(draws.uniform(-4, 60));
        check(i % 2 ? magnitude : -magnitude);
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(Units, RoundTrips)
{
    // Either way and back, a reading comes within the last place of the
    // value in the other unit (two roundings to double), which near zero in
    // the other scale can show in the 15th digit.
    auto lastPlace = [](double x) { return std::fabs(std::nextafter(x, 0.0) - x); };
    for (int hundredths = -30000; hundredths <= 60000; ++hundredths) {
        const double fahrenheit = hundredths / 100.0;
        const double celsius = CelsiusFromFahrenheit(fahrenheit);
        ASSERT_LE(std::fabs(FahrenheitFromCelsius(celsius) - fahrenheit), 2 * lastPlace(celsius)) << fahrenheit;
        const double fahrenheitAgain = FahrenheitFromCelsius(fahrenheit);
        ASSERT_LE(std::fabs(CelsiusFromFahrenheit(fahrenheitAgain) - fahrenheit), lastPlace(fahrenheitAgain))
            << fahrenheit;
    }
    EXPECT_EQ(text(FahrenheitFromCelsius(CelsiusFromFahrenheit(-1))), "-0.999999999999998");
    EXPECT_EQ(text(CelsiusFromFahrenheit(FahrenheitFromCelsius(-0.975))), "-0.974999999999999");
}

TEST_F(Units, PressuresByTheirFactors)
{
    // A normal barometer's reading, the factors themselves, and the
    // standard atmosphere, 29.921 inHg or 14.696 psi to their digits.
    EXPECT_EQ(text(KilopascalsFromInchesOfMercury(29.92)), "101.32075888");
    EXPECT_EQ(text(KilopascalsFromInchesOfMercury(1)), "3.386389");
    EXPECT_EQ(text(KilopascalsFromPoundsPerSquareInch(1)), "6.89475729316836");
    EXPECT_NEAR(KilopascalsFromInchesOfMercury(29.921), 101.325, 0.001);
    EXPECT_NEAR(KilopascalsFromPoundsPerSquareInch(14.696), 101.325, 0.001);
    EXPECT_EQ(KilopascalsFromPoundsPerSquareInch(0), 0);
    EXPECT_THROW(KilopascalsFromPoundsPerSquareInch(DBL_MAX), EOverflow);
}

} // namespace
} // namespace humidity
