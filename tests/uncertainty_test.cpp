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
    using enum ReadingResult;
    const ReadingSensitivities s = Sensitivities({22, 16, 0.662, 100});
    EXPECT_EQ(s[RelativeHumidity]->value, humidity::RelativeHumidity(s[VapourPressure]->value, s[DryBulbSaturation]->value));
    EXPECT_EQ(s[DewPoint]->value, *humidity::DewPoint(s[VapourPressure]->value));
    EXPECT_EQ(s[Enthalpy]->value, *MoistAirEnthalpy(22, s[VapourPressure]->value, 100));
    EXPECT_EQ(s[SpecificVolume]->value, *MoistAirSpecificVolume(22, s[VapourPressure]->value, 100));
    EXPECT_FALSE(s[FrostPoint]);              // e above the triple point's
    EXPECT_FALSE(s[RelativeHumidityOverIce]); // t above 0 °C
    // Equal bulbs: U moves with the wet bulb as e does and against the dry.
    const ReadingSensitivities saturated = Sensitivities({10, 10, 0.662, 100});
    EXPECT_GT(saturated[RelativeHumidity]->partials[1], 0);
    EXPECT_LT(saturated[RelativeHumidity]->partials[0], 0);
    EXPECT_EQ(saturated[VapourPressure]->partials[2], 0); // no depression, no coefficient
    // An ice bulb takes the ice curve's slope.
    const ReadingSensitivities ice = Sensitivities({-5, -7, 0.575, 95, WetBulbSurface::Ice});
    EXPECT_EQ(ice[WetBulbSaturation]->partials[1], SaturationVapourPressureOverIceSlope(-7));
    EXPECT_TRUE(ice[FrostPoint] && ice[RelativeHumidityOverIce]);
    // No vapour: no moisture quantity.
    const ReadingSensitivities dry = Sensitivities({45, 0, 0.662, 100});
    EXPECT_LT(dry[VapourPressure]->value, 0);
    for (std::size_t i = static_cast<std::size_t>(DewPoint); i < kReadingResultCount; ++i)
        EXPECT_FALSE(dry[static_cast<ReadingResult>(i)]) << i;
    // No dry air: nothing per kilogram of it.
    const ReadingSensitivities vapour = Sensitivities({60, 60, 0.662, 10});
    EXPECT_GT(vapour[VapourPressure]->value, 10);
    EXPECT_FALSE(vapour[MixingRatio] || vapour[Enthalpy] || vapour[SpecificVolume]);
    EXPECT_TRUE(vapour[AbsoluteHumidity]);
}

} // namespace
} // namespace humidity
