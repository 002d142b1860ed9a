// The dew and frost points against the root of the Goff–Gratch equation,
// over water and over ice, that GNU MPFR finds at 160 bits, by Newton's
// method on the equation with its constants taken as written: the
// calculator's must be that root rounded to the nearest double, over the
// vapour pressures readings give and far beyond.

#include "psychrometrics/dew_point.h"
#include "psychrometrics/frost_point.h"
#include "psychrometrics/psychrometrics.h"

#include "numeric/extended/faults.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

namespace humidity {
namespace {

constexpr mpfr_prec_t kBits = 160;

class Real {
public:
    Real() { mpfr_init2(value_, kBits); }
    explicit Real(const char* decimal) : Real() { mpfr_set_str(value_, decimal, 10, MPFR_RNDN); }
    explicit Real(double x) : Real() { mpfr_set_d(value_, x, MPFR_RNDN); }
    Real(const Real& other) : Real() { mpfr_set(value_, other.value_, MPFR_RNDN); }
    Real& operator=(const Real& other)
    {
        mpfr_set(value_, other.value_, MPFR_RNDN);
        return *this;
    }
    ~Real() { mpfr_clear(value_); }
    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

private:
    mpfr_t value_;
};

template <int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
Real apply(const Real& a, const Real& b)
{
    Real result;
    operation(result.get(), a.get(), b.get(), MPFR_RNDN);
    return result;
}
Real operator+(const Real& a, const Real& b) { return apply<mpfr_add>(a, b); }
Real operator-(const Real& a, const Real& b) { return apply<mpfr_sub>(a, b); }
Real operator*(const Real& a, const Real& b) { return apply<mpfr_mul>(a, b); }
Real operator/(const Real& a, const Real& b) { return apply<mpfr_div>(a, b); }
Real exp10(const Real& x)
{
    Real result;
    mpfr_exp10(result.get(), x.get(), MPFR_RNDN);
    return result;
}
Real log10(const Real& x)
{
    Real result;
    mpfr_log10(result.get(), x.get(), MPFR_RNDN);
    return result;
}

// log10 of the saturation vapour pressure in kPa at T kelvin, and its slope
// in T, over water and over ice.
struct LogarithmAndSlope {
    Real value, slope;
};
using Curve = LogarithmAndSlope (*)(const Real& T);

const Real kOne("1"), kT1("273.16");

const Real& ln10()
{
    static const Real value = [] {
        Real result;
        mpfr_log(result.get(), Real("10").get(), MPFR_RNDN);
        return result;
    }();
    return value;
}

LogarithmAndSlope overWater(const Real& T)
{
    static const Real c1("10.79574"), c2("5.028"), c3("1.50475e-4"), c4("-8.2969"), c5("0.42873e-3"),
        c6("4.76955"), c7("-0.21386");
    const Real ratio = T / kT1;
    const Real third = exp10(c4 * (ratio - kOne)), fourth = exp10(c6 * (kOne - kT1 / T));
    return {c1 * (kOne - kT1 / T) - c2 * log10(ratio) + c3 * (kOne - third) + c5 * (fourth - kOne) + c7,
            c1 * kT1 / (T * T) - c2 / (T * ln10()) - c3 * third * ln10() * c4 / kT1 +
                c5 * fourth * ln10() * c6 * kT1 / (T * T)};
}

LogarithmAndSlope overIce(const Real& T)
{
    static const Real c1("-9.09685"), c2("3.56654"), c3("0.87682"), c7("-0.21386");
    const Real ratio = kT1 / T;
    return {c1 * (ratio - kOne) - c2 * log10(ratio) + c3 * (kOne - kOne / ratio) + c7,
            Real("0") - c1 * kT1 / (T * T) + c2 / (T * ln10()) - c3 / kT1};
}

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
    std::uint64_t state = 20261215;
    // A fixed-seed integer draw, the same on every processor.
    double uniform(double low, double high)
    {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return low + (high - low) * static_cast<double>(state >> 11) * 0x1p-53;
    }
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
