// The dew point against the root of the Goff–Gratch equation that GNU MPFR
// finds at 160 bits, by Newton's method on the equation with its constants
// taken as written: the calculator's must be that root rounded to the
// nearest double, over the vapour pressures readings give and far beyond.

#include "psychrometrics/dew_point.h"
#include "psychrometrics/psychrometrics.h"

#include "platform/extended/faults.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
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

// The temperature, °C, whose saturation vapour pressure is e kPa, from a
// start close to it: each Newton step on log10 E(T) − log10 e doubles the
// correct bits.
double exactDewPoint(double e, double start)
{
    const Real c1("10.79574"), c2("5.028"), c3("1.50475e-4"), c4("-8.2969"), c5("0.42873e-3"), c6("4.76955"),
        c7("-0.21386"), t1("273.16"), kelvin("273.15"), one("1"), ten("10");
    Real ln10;
    mpfr_log(ln10.get(), ten.get(), MPFR_RNDN);
    const Real target = log10(Real(e));
    Real T = Real(start) + kelvin;
    for (int step = 0; step < 3; ++step) {
        const Real ratio = T / t1;
        const Real third = exp10(c4 * (ratio - one)), fourth = exp10(c6 * (one - t1 / T));
        const Real value = c1 * (one - t1 / T) - c2 * log10(ratio) + c3 * (one - third) + c5 * (fourth - one) + c7;
        const Real slope = c1 * t1 / (T * T) - c2 / (T * ln10) - c3 * third * ln10 * c4 / t1 +
                           c5 * fourth * ln10 * c6 * t1 / (T * T);
        T = T - (value - target) / slope;
    }
    const Real celsius = T - kelvin;
    return mpfr_get_d(celsius.get(), MPFR_RNDN);
}

class DewPointAgainstMpfr : public ::testing::Test {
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

TEST_F(DewPointAgainstMpfr, TheNearestDoubleToTheRootOverTheTable)
{
    int differ = 0;
    for (int i = 0; i < 100000 / HUMIDITY_SAMPLE_DIVISOR; ++i) {
        // Half from readings a psychrometer gives, half over every pressure
        // the table covers, spread evenly in its logarithm.
        double e;
        if (i % 2 == 0) {
            const double t = std::round(uniform(-300, 450)) / 10, tw = t - std::round(uniform(0, 80)) / 10;
            e = VapourPressure(t, tw, 0.662, std::round(uniform(850, 1030)) / 10, SaturationVapourPressure(tw));
            if (!(e > 0))
                continue;
        } else {
            e = std::pow(10.0, uniform(-6, 2.25));
        }
        const auto dewPoint = DewPoint(e);
        ASSERT_TRUE(dewPoint) << e;
        const double exact = exactDewPoint(e, *dewPoint);
        if (*dewPoint != exact && ++differ <= 5)
            ADD_FAILURE() << "e " << e << ": " << *dewPoint << " against " << exact;
    }
    EXPECT_EQ(differ, 0);
}

TEST_F(DewPointAgainstMpfr, BeyondTheTableWithinANanokelvin)
{
    for (const double e : {1e-300, 1e-20, 9.9e-7, 178.0, 1e4, 1e20}) {
        const auto dewPoint = DewPoint(e);
        ASSERT_TRUE(dewPoint) << e;
        EXPECT_NEAR(*dewPoint, exactDewPoint(e, *dewPoint), 1e-9) << e;
    }
}

} // namespace
} // namespace humidity
