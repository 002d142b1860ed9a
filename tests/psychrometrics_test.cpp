#include "psychrometrics/dew_point.h"
#include "psychrometrics/psychrometrics.h"
#include "psychrometrics/saturation_cache.h"

#include "platform/exceptions.h"
#include "platform/elementary/elementary.h"
#include "platform/extended/faults.h"
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <optional>

namespace humidity {
namespace {

class Psychrometrics : public ::testing::Test {
protected:
    extended::Scope scope;
};

TEST_F(Psychrometrics, SaturationVapourPressureReferenceValues)
{
    const struct {
        double celsius;
        double kilopascals;
    } cases[] = {
        {0.01, 0.611139}, {16, 1.81711}, {22, 2.64279}, {100, 101.325},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(SaturationVapourPressure(c.celsius), c.kilopascals, c.kilopascals * 5e-6) << c.celsius;
}

TEST_F(Psychrometrics, AtTheTriplePointOnlyTheAdditiveConstantRemains)
{
    // 10^c7 with c7 = -0.21386, the same for every processor.
    const auto c7 = readNumberText("-0.21386", U'.').value;
    EXPECT_EQ(SaturationVapourPressure(0.01), static_cast<double>(extended::Extended(elementary::powerOfTen(c7).value)));
}

TEST_F(Psychrometrics, DefaultReadingGivesTheCalculatorsResults)
{
    const double Ew = SaturationVapourPressure(16);
    const double Et = SaturationVapourPressure(22);
    const double e = VapourPressure(22, 16, 0.662, 100, Ew);
    EXPECT_NEAR(Et, 2.64278776607734, 5e-15);
    EXPECT_NEAR(Ew, 1.81711275724063, 5e-15);
    EXPECT_EQ(BulbDifference(22, 16), 6);
    EXPECT_NEAR(e, 1.41991275724063, 5e-15);
    EXPECT_NEAR(RelativeHumidity(e, Et), 53.7278390443056, 5e-13);
}

TEST_F(Psychrometrics, NearAbsoluteZero)
{
    // The double nearest -273.15 lies a little above the extended constant.
    EXPECT_EQ(SaturationVapourPressure(-273.15), 0);
    EXPECT_THROW(SaturationVapourPressure(std::nextafter(-273.15, -1e9)), EInvalidOp);
    EXPECT_THROW(SaturationVapourPressure(-1e308), EInvalidOp);
}

TEST_F(Psychrometrics, FarOutsideTheEverydayRangeTheResultUnderflowsSilently)
{
    EXPECT_EQ(std::fpclassify(SaturationVapourPressure(-206.5)), FP_SUBNORMAL);
    EXPECT_EQ(SaturationVapourPressure(-207.5), 0);
    EXPECT_EQ(std::fpclassify(SaturationVapourPressure(6e70)), FP_SUBNORMAL);
    EXPECT_EQ(SaturationVapourPressure(1e74), 0);
    EXPECT_EQ(SaturationVapourPressure(DBL_MAX), 0);
    const double peak = SaturationVapourPressure(3e4);
    EXPECT_GT(peak, 1e22);
    EXPECT_LT(peak, 1e24);
}

TEST_F(Psychrometrics, EqualBulbsGiveSaturation)
{
    for (double t : {-30.0, 0.0, 5.5, 45.0}) {
        const double E = SaturationVapourPressure(t);
        EXPECT_EQ(BulbDifference(t, t), 0);
        const double e = VapourPressure(t, t, 0.662, 100, E);
        EXPECT_EQ(e, E);
        EXPECT_EQ(RelativeHumidity(e, E), 100);
    }
}

TEST_F(Psychrometrics, UnusualReadingsAreReturnedAsTheyAre)
{
    const double Ew = SaturationVapourPressure(20);
    EXPECT_GT(VapourPressure(16, 20, 0.662, 100, Ew), Ew); // wet bulb above dry bulb
    EXPECT_GT(RelativeHumidity(VapourPressure(16, 20, 0.662, 100, Ew), SaturationVapourPressure(16)), 100);
    EXPECT_EQ(VapourPressure(30, 20, 0, 100, Ew), Ew);
    EXPECT_EQ(VapourPressure(30, 20, 0.662, 0, Ew), Ew);
    EXPECT_GT(VapourPressure(30, 20, -0.662, 100, Ew), Ew);
    EXPECT_LT(VapourPressure(45, 0, 0.662, 100, SaturationVapourPressure(0)), 0); // a negative e
}

TEST_F(Psychrometrics, FaultsEndTheComputation)
{
    EXPECT_THROW(RelativeHumidity(1, 0), EZeroDivide);
    EXPECT_THROW(RelativeHumidity(0, 0), EInvalidOp);
    EXPECT_THROW(RelativeHumidity(1e308, 1e-300), EOverflow);
    EXPECT_THROW(BulbDifference(DBL_MAX, -DBL_MAX), EOverflow);
    EXPECT_THROW(VapourPressure(DBL_MAX, 0, 1e10, 1e10, 1), EOverflow);
    // With every other value in range the difference is exact.
    EXPECT_EQ(BulbDifference(DBL_MAX, DBL_MAX), 0);
}

TEST_F(Psychrometrics, TheCacheGivesTheFunctionsValuesAndFaults)
{
    SaturationVapourPressureCache cache;
    for (int round = 0; round < 2; ++round)
        for (int tenths = -2731; tenths <= 6000; ++tenths) {
            const double t = tenths / 10.0;
            ASSERT_EQ(cache(t), SaturationVapourPressure(t)) << t;
        }
    EXPECT_THROW(cache(-300), EInvalidOp);
    EXPECT_THROW(cache(-300), EInvalidOp);
}

TEST_F(Psychrometrics, TheDewPointOfASaturatedReadingIsItsTemperature)
{
    double worst = 0;
    for (int tenths = -400; tenths <= 600; ++tenths) {
        const double t = tenths / 10.0;
        const std::optional<double> dewPoint = DewPoint(SaturationVapourPressure(t));
        ASSERT_TRUE(dewPoint) << t;
        worst = std::max(worst, std::fabs(*dewPoint - t));
    }
    EXPECT_LE(worst, 1e-9);
    // Far out, still on the calculator's own curve.
    for (const double t : {-200.0, -150.0, 150.0, 1000.0})
        EXPECT_NEAR(*DewPoint(SaturationVapourPressure(t)), t, 1e-9 * std::max(1.0, std::fabs(t))) << t;
}

TEST_F(Psychrometrics, NoDewPointWhereNoTemperatureHasThatPressure)
{
    for (const double e : {0.0, -0.0, -1.0, -1e300, 1e24, 1e300})
        EXPECT_FALSE(DewPoint(e)) << e;
    EXPECT_TRUE(DewPoint(1e-300)); // a positive normal pressure, reached near -206 °C
}

#if defined(__x86_64__) || defined(__i386__)
TEST(FloatingPointScope, ComputesTheSameUnderAForeignControlWord)
{
    double expected;
    {
        extended::Scope scope;
        expected = SaturationVapourPressure(22.3);
    }
    // 53-bit precision and rounding toward zero, as a library might leave it.
    const unsigned short foreign = 0x0E7F;
    unsigned short before;
    asm volatile("fnstcw %0" : "=m"(before));
    asm volatile("fldcw %0" : : "m"(foreign));
    double got;
    {
        extended::Scope scope;
        got = SaturationVapourPressure(22.3);
    }
    unsigned short after;
    asm volatile("fnstcw %0" : "=m"(after));
    asm volatile("fldcw %0" : : "m"(before));
    EXPECT_EQ(got, expected);
    EXPECT_EQ(after, foreign);
}
#endif

TEST(FloatingPointScope, LeavesNoFaultFlagBehind)
{
    {
        extended::Scope scope;
        const double clean = SaturationVapourPressure(22);
        EXPECT_THROW(RelativeHumidity(0, 0), EInvalidOp);
        EXPECT_THROW(SaturationVapourPressure(-300), EInvalidOp);
        EXPECT_EQ(SaturationVapourPressure(22), clean);
    }
    EXPECT_EQ(extended::Extended::flags() & extended::kFaultFlags, 0u);
}

TEST(ErrorBoxText, AddsAFullStopOnlyAfterCharactersThatSortAfterIt)
{
    EXPECT_EQ(errorBoxText("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(errorBoxText(EInvalidOp().what()), "Invalid floating point operation.");
    EXPECT_EQ(errorBoxText(EZeroDivide().what()), "Floating point division by zero.");
    for (const char* unchanged : {"", "Done.", "Stop!", "(see above)", "trailing "})
        EXPECT_EQ(errorBoxText(unchanged), unchanged);
    EXPECT_EQ(errorBoxText("浮点数"), "浮点数.");
}

} // namespace
} // namespace humidity
