// The x87 power of ten against quad precision (libquadmath) over the whole
// range the formulas use and the format's extremes.

#include "platform/fpu.h"
#include "platform/power_of_ten.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <random>

extern "C" {
#include <quadmath.h>
}

namespace humidity {
namespace {

// The error in units of the last place of the correctly rounded result.
double unitsInTheLastPlace(long double got, __float128 exact)
{
    int exponent = 0;
    frexpl(static_cast<long double>(exact), &exponent);
    return static_cast<double>(fabsq(static_cast<__float128>(got) - exact) / ldexpq(1, exponent - 64));
}

TEST(PowerOfTen, WithinAUnitAndAHalfOfQuadPrecisionEverywhere)
{
    fpu::Scope scope;
    std::mt19937_64 random(20261215);
    const struct {
        double from, to;
    } ranges[] = {{-12, 25}, {-4930, 4930}, {-4950, -4931}, {4900, 4932}};
    for (const auto& range : ranges) {
        double worst = 0;
        int correctlyRounded = 0;
        constexpr int kCount = 100000;
        for (int i = 0; i < kCount; ++i) {
            const long double x = std::uniform_real_distribution<double>(range.from, range.to)(random);
            const __float128 exact = powq(10, x);
            const long double got = powerOfTen(x);
            if (exact > LDBL_MIN) { // not subnormal, where the last place is coarser
                const double error = unitsInTheLastPlace(got, exact);
                ASSERT_LE(error, 1.5) << static_cast<double>(x);
                worst = std::max(worst, error);
            }
            correctlyRounded += got == static_cast<long double>(exact);
        }
        std::printf("10^x over [%g, %g]: worst %.3f units in the last place, %.1f%% correctly rounded\n", range.from,
                    range.to, worst, 100.0 * correctlyRounded / kCount);
    }
}

TEST(PowerOfTen, WholePowersAreExactOrCorrectlyRounded)
{
    fpu::Scope scope;
    long double power = 1;
    for (int k = 0; k <= 27; ++k, power *= 10) {
        EXPECT_EQ(powerOfTen(k), power) << k;
        EXPECT_EQ(powerOfTen(-k), 1 / power) << k;
    }
}

TEST(PowerOfTen, BeyondTheRangeOverflowsWithItsFlagOrUnderflowsToZero)
{
    fpu::Scope scope;
    for (const long double x : {4933.0L, 6000.0L, 1e30L, HUGE_VALL}) {
        asm volatile("fnclex");
        EXPECT_TRUE(std::isinf(powerOfTen(x))) << static_cast<double>(x);
        if (std::isfinite(x)) {
            EXPECT_TRUE(fpu::statusWord() & fpu::kOverflowFlag) << static_cast<double>(x);
        }
    }
    for (const long double x : {-4952.0L, -6000.0L, -1e30L, -HUGE_VALL})
        EXPECT_EQ(powerOfTen(x), 0) << static_cast<double>(x);
    EXPECT_TRUE(std::isnan(powerOfTen(NAN)));
}

} // namespace
} // namespace humidity
