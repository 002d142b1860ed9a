#include "psychrometrics/dew_point.h"
#include "psychrometrics/frost_point.h"
#include "psychrometrics/psychrometrics.h"
#include "psychrometrics/saturation_cache.h"

#include "numeric/exceptions.h"
#include "numeric/elementary/elementary.h"
#include "numeric/extended/faults.h"
#include "numeric/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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

TEST_F(Psychrometrics, AtTheTriplePointOnlyTheAdditiveConstantRemainsAndIceMeetsWater)
{
    // 10^c7 with c7 = -0.21386, the same for every processor.
    const auto c7 = readNumberText("-0.21386", U'.').value;
    const double triplePoint = static_cast<double>(extended::Extended(elementary::powerOfTen(c7).value));
    EXPECT_EQ(SaturationVapourPressure(0.01), triplePoint);
    EXPECT_EQ(SaturationVapourPressureOverIce(0.01), triplePoint);
    // Below it ice holds less vapour than supercooled water, above it more.
    EXPECT_LT(SaturationVapourPressureOverIce(-0.01), SaturationVapourPressure(-0.01));
    EXPECT_GT(SaturationVapourPressureOverIce(0.02), SaturationVapourPressure(0.02));
}

// Murphy, D. M. and Koop, T. (2005), Review of the vapour pressures of ice
// and supercooled water for atmospheric applications, Q. J. R. Meteorol.
// Soc. 131, 1539–1565, eq. (7): the best estimate of the ice curve, in kPa.
double murphyKoopOverIce(double celsius)
{
    const double T = celsius + 273.15;
    return std::exp(9.550426 - 5723.265 / T + 3.53068 * std::log(T) - 0.00728332 * T) / 1000;
}

TEST_F(Psychrometrics, OverIceWithinThreeTenthsOfAPercentOfMurphyAndKoop)
{
    double worst = 0;
    for (int tenths = -600; tenths <= 0; ++tenths) {
        const double t = tenths / 10.0;
        worst = std::max(worst, std::fabs(SaturationVapourPressureOverIce(t) / murphyKoopOverIce(t) - 1));
    }
    EXPECT_LT(worst, 0.003);
}

TEST_F(Psychrometrics, OverIceNearAbsoluteZeroAndFarAbove)
{
    EXPECT_EQ(SaturationVapourPressureOverIce(-273.15), 0);
    EXPECT_THROW(SaturationVapourPressureOverIce(std::nextafter(-273.15, -1e9)), EInvalidOp);
    EXPECT_THROW(SaturationVapourPressureOverIce(-1e308), EInvalidOp);
    // Far below, the result underflows silently.
    EXPECT_EQ(std::fpclassify(SaturationVapourPressureOverIce(-265.5)), FP_SUBNORMAL);
    EXPECT_EQ(SaturationVapourPressureOverIce(-266), 0);
    EXPECT_EQ(SaturationVapourPressureOverIce(DBL_MAX), 0);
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

template <typename Cache>
void expectTheFunctionsValuesAndFaults(double (*function)(double))
{
    Cache cache;
    for (int round = 0; round < 2; ++round)
        for (int tenths = -2731; tenths <= 6000; ++tenths) {
            const double t = tenths / 10.0;
            ASSERT_EQ(cache(t), function(t)) << t;
        }
    EXPECT_THROW(cache(-300), EInvalidOp);
    EXPECT_THROW(cache(-300), EInvalidOp);
}

TEST_F(Psychrometrics, TheCachesGiveTheFunctionsValuesAndFaults)
{
    expectTheFunctionsValuesAndFaults<SaturationVapourPressureCache>(SaturationVapourPressure);
    expectTheFunctionsValuesAndFaults<IceSaturationVapourPressureCache>(SaturationVapourPressureOverIce);
}

TEST_F(Psychrometrics, TheDewAndFrostPointsOfASaturatedReadingAreItsTemperature)
{
    const struct {
        const char* name;
        std::optional<double> (*inverse)(double e);
        double (*saturation)(double celsius);
        int lowest, highest, perDegree; // the everyday range, in steps
        std::vector<double> farOut;     // beyond the tables, on the calculator's own curve
    } curves[] = {
        {"dew point", DewPoint, SaturationVapourPressure, -400, 600, 10, {-200, -150, 150, 1000}},
        {"frost point", FrostPoint, SaturationVapourPressureOverIce, -6000, 1, 100, {-100, -150, -200}},
    };
    for (const auto& curve : curves) {
        double worst = 0;
        for (int step = curve.lowest; step <= curve.highest; ++step) {
            const double t = static_cast<double>(step) / curve.perDegree;
            const std::optional<double> inverse = curve.inverse(curve.saturation(t));
            ASSERT_TRUE(inverse) << curve.name << " " << t;
            worst = std::max(worst, std::fabs(*inverse - t));
        }
        EXPECT_LE(worst, 1e-9) << curve.name;
        for (const double t : curve.farOut)
            EXPECT_NEAR(*curve.inverse(curve.saturation(t)), t, 1e-9 * std::max(1.0, std::fabs(t)))
                << curve.name << " " << t;
    }
}

TEST_F(Psychrometrics, NoDewPointWhereNoTemperatureHasThatPressure)
{
    for (const double e : {0.0, -0.0, -1.0, -1e300, 1e24, 1e300})
        EXPECT_FALSE(DewPoint(e)) << e;
    EXPECT_TRUE(DewPoint(1e-300)); // a positive normal pressure, reached near -206 °C
}

TEST_F(Psychrometrics, NoFrostPointForNoVapourOrAboveTheTriplePoint)
{
    for (const double e : {0.0, -0.0, -1.0, -1e300, std::nextafter(SaturationVapourPressureOverIce(0.01), 1.0), 0.62,
                           100.0, 1e300})
        EXPECT_FALSE(FrostPoint(e)) << e;
    EXPECT_TRUE(FrostPoint(1e-300));
}

// Where the moisture quantities have no value, and the faults of the one
// that can overflow.
TEST_F(Psychrometrics, MoistureQuantitiesAtTheirEdges)
{
    const double e = 1.2, P = 100;
    for (const auto quantity : {MixingRatio, SpecificHumidity}) {
        EXPECT_TRUE(quantity(e, P));
        EXPECT_EQ(quantity(0, P), 0);
        EXPECT_LT(*quantity(-e, P), 0); // as the psychrometer gives it; the commands say more
        EXPECT_FALSE(quantity(e, e));   // no dry air
        EXPECT_FALSE(quantity(e, 0));
        EXPECT_FALSE(quantity(e, -P));
        EXPECT_GT(*quantity(4.9e-324, 1e-323), 0);
    }
    // Dry air a unit in the last place of e: a mixing ratio that is large but
    // never beyond a double, and a specific humidity of nearly all vapour.
    EXPECT_GT(*MixingRatio(1e308, std::nextafter(1e308, DBL_MAX)), 1e18);
    EXPECT_NEAR(*SpecificHumidity(1e308, std::nextafter(1e308, DBL_MAX)), 1000, 1e-9);
    // The specific humidity is below the mixing ratio: q = r / (1 + r).
    EXPECT_NEAR(*SpecificHumidity(e, P), *MixingRatio(e, P) / (1 + *MixingRatio(e, P) / 1000), 1e-12);
    EXPECT_TRUE(AbsoluteHumidity(e, -273.15)); // the double lies above -273.15
    EXPECT_FALSE(AbsoluteHumidity(e, std::nextafter(-273.15, -1e9)));
    EXPECT_FALSE(AbsoluteHumidity(e, -1e308));
    EXPECT_THROW(AbsoluteHumidity(1e308, -273.15), EOverflow);
    EXPECT_EQ(AbsoluteHumidity(0, 20), 0);
}

// The handbook's forms, with the calculator's mixing ratio; the values
// computed with mpmath at 40 digits from the same forms, the saturated
// reading's e being SaturationVapourPressure(20).
TEST_F(Psychrometrics, MoistAirEnthalpyAndSpecificVolume)
{
    const struct {
        double t, e, P, enthalpy, volume;
    } cases[] = {
        {20, SaturationVapourPressure(20), 101.325, 57.392942354305670, 0.85006807115531638},
        {0, 0.3, 101.325, 4.6193674239049737, 0.77610032356528109},
        {-10, 0.1, 90, -8.3425326451612902, 0.84021253570165936},
        {35, 3.0, 100, 84.572769422680412, 0.91187772806763140},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(*MoistAirEnthalpy(c.t, c.e, c.P), c.enthalpy, 1e-14 * std::fabs(c.enthalpy)) << c.t;
        EXPECT_NEAR(*MoistAirSpecificVolume(c.t, c.e, c.P), c.volume, 1e-14 * c.volume) << c.t;
    }
    // Dry air: 1.006 kJ/(kg K) from 0 °C, and the gas law's volume.
    EXPECT_NEAR(*MoistAirEnthalpy(25, 0, 100), 25.15, 1e-13);
    EXPECT_NEAR(*MoistAirSpecificVolume(0, 0, 101.325), 0.287042 * 273.15 / 101.325, 1e-15);
    for (const auto quantity : {MoistAirEnthalpy, MoistAirSpecificVolume}) {
        EXPECT_FALSE(quantity(20, 2, 2));
        EXPECT_FALSE(quantity(20, 2, 0));
    }
}

// The handbook's table is computed from Hyland and Wexler's saturation
// pressure with the enhancement factor and real-gas properties; the perfect-
// gas forms here saturate at Goff–Gratch's E(t) with no enhancement factor,
// so the saturated air's humidity ratio, and with it the enthalpy, come out
// a few tenths of a percent low. The handbook puts the perfect-gas forms
// within 0.7 % of the table for saturated air at standard pressure from −50
// to 50 °C (after Kuehn et al. 1998); dry air differs only by its real-gas
// heat capacity and compressibility.
// Reference: ASHRAE Handbook—Fundamentals (2017), SI, ch. 1, Table 2,
// thermodynamic properties of moist air at 101.325 kPa: h_s at 5, 25 and
// 50 °C; h_da and v_da at 25 °C.
TEST_F(Psychrometrics, MoistAirWithinTheHandbooksTable)
{
    const double P = 101.325;
    const struct {
        double t, enthalpy;
    } saturated[] = {{5, 18.639}, {25, 76.504}, {50, 275.353}};
    for (const auto& c : saturated)
        EXPECT_NEAR(*MoistAirEnthalpy(c.t, SaturationVapourPressure(c.t), P), c.enthalpy, 0.007 * c.enthalpy) << c.t;
    EXPECT_NEAR(*MoistAirEnthalpy(25, 0, P), 25.148, 0.0005 * 25.148);
    EXPECT_NEAR(*MoistAirSpecificVolume(25, 0, P), 0.8443, 0.001 * 0.8443);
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
