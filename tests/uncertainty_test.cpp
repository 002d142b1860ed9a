// The uncertainty's arithmetic and where its quantities have no value; the
// partials themselves are checked against mpmath by
// tests/uncertainty_reference.py.

#include "psychrometrics/uncertainty.h"

#include "psychrometrics/dew_point.h"
#include "numeric/extended/faults.h"

#include <gtest/gtest.h>

#include <cmath>

namespace humidity {
namespace {

class Uncertainty : public ::testing::Test {
protected:
    extended::Scope scope;
};

TEST_F(Uncertainty, CombinesUncorrelatedInputsInQuadrature)
{
    const Sensitivity result{1, {3, -4, 0, 12}};
    EXPECT_EQ(CombinedStandardUncertainty(result, {1, 1, 1, 0}), 5);
    EXPECT_EQ(CombinedStandardUncertainty(result, {1, 1, 7, 1}), 13);
    EXPECT_EQ(CombinedStandardUncertainty(result, {0, 0, 0, 0}), 0);
    EXPECT_EQ(ExpandedUncertainty(0.5), 1);
    EXPECT_EQ(ExpandedUncertainty(0.5, 3), 1.5);
    // A thermometer read to 0.1 °C: 0.0289 °C.
    EXPECT_NEAR(ResolutionUncertainty(0.1), 0.028867513459481287, 1e-17);
}

TEST_F(Uncertainty, TheResultsAreTheCalculatorsAndTheQuantitiesWhereTheyHaveValues)
{
    const ReadingSensitivities s = Sensitivities({22, 16, 0.662, 100});
    EXPECT_EQ(s.relativeHumidity.value, RelativeHumidity(s.vapourPressure.value, s.dryBulbSaturation.value));
    EXPECT_EQ(s.dewPoint->value, *DewPoint(s.vapourPressure.value));
    EXPECT_EQ(s.enthalpy->value, *MoistAirEnthalpy(22, s.vapourPressure.value, 100));
    EXPECT_EQ(s.specificVolume->value, *MoistAirSpecificVolume(22, s.vapourPressure.value, 100));
    EXPECT_FALSE(s.frostPoint);              // e above the triple point's
    EXPECT_FALSE(s.relativeHumidityOverIce); // t above 0 °C
    // Equal bulbs: U moves with the wet bulb as e does and against the dry.
    const ReadingSensitivities saturated = Sensitivities({10, 10, 0.662, 100});
    EXPECT_GT(saturated.relativeHumidity.partials[1], 0);
    EXPECT_LT(saturated.relativeHumidity.partials[0], 0);
    EXPECT_EQ(saturated.vapourPressure.partials[2], 0); // no depression, no coefficient
    // An ice bulb takes the ice curve's slope.
    const ReadingSensitivities ice = Sensitivities({-5, -7, 0.575, 95, WetBulbSurface::Ice});
    EXPECT_EQ(ice.wetBulbSaturation.partials[1], SaturationVapourPressureOverIceSlope(-7));
    EXPECT_TRUE(ice.frostPoint && ice.relativeHumidityOverIce);
    // No vapour: no moisture quantity.
    const ReadingSensitivities dry = Sensitivities({45, 0, 0.662, 100});
    EXPECT_LT(dry.vapourPressure.value, 0);
    EXPECT_FALSE(dry.dewPoint || dry.frostPoint || dry.mixingRatio || dry.specificHumidity || dry.absoluteHumidity ||
                 dry.relativeHumidityOverIce || dry.enthalpy || dry.specificVolume);
    // No dry air: nothing per kilogram of it.
    const ReadingSensitivities vapour = Sensitivities({60, 60, 0.662, 10});
    EXPECT_GT(vapour.vapourPressure.value, 10);
    EXPECT_FALSE(vapour.mixingRatio || vapour.enthalpy || vapour.specificVolume);
    EXPECT_TRUE(vapour.absoluteHumidity);
}

} // namespace
} // namespace humidity
