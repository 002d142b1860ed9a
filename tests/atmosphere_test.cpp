// Station pressure: the standard atmosphere against the handbook's table,
// and the hypsometric reduction against a published worked example.

#include "psychrometrics/atmosphere.h"

#include "numeric/extended/faults.h"

#include <gtest/gtest.h>

namespace humidity {
namespace {

class Atmosphere : public ::testing::Test {
protected:
    extended::Scope scope;
};

constexpr double kPascal = 0.001; // kPa

TEST_F(Atmosphere, StandardAtmosphereAsTheHandbookTabulatesIt)
{
    // ASHRAE Handbook—Fundamentals, ch. 1, Table 1, standard atmospheric
    // data for altitudes to 10,000 m.
    const struct {
        double metres, kilopascals;
    } table[] = {{0, 101.325}, {500, 95.461}, {1000, 89.875}, {4000, 61.640}};
    for (const auto& row : table)
        EXPECT_NEAR(*StandardAtmospherePressure(row.metres), row.kilopascals, kPascal) << row.metres;
    EXPECT_EQ(*StandardAtmospherePressure(0), 101.325);
    // Below sea level (the Dead Sea's shore) the pressure is higher.
    EXPECT_GT(*StandardAtmospherePressure(-430), 101.325);
    EXPECT_TRUE(StandardAtmospherePressure(44330));
    EXPECT_FALSE(StandardAtmospherePressure(44331));
    EXPECT_FALSE(StandardAtmospherePressure(1e9));
}

TEST_F(Atmosphere, StationPressureFromSeaLevelPressure)
{
    // The worked example PsychroLib tests its reduction with (station
    // pressure 101,226.5 Pa at 105 m and 17.19 °C, 102,484 Pa at sea level,
    // as keisan.casio.com's calculator gives it), to 1 Pa.
    EXPECT_NEAR(*StationPressure(102.484, 105, 17.19), 101.2265, kPascal);
    EXPECT_EQ(*StationPressure(101.3, 0, 20), 101.3);
    // A colder column is denser: the pressure falls faster with height.
    EXPECT_LT(*StationPressure(101.3, 1500, -20), *StationPressure(101.3, 1500, 30));
    // Near the standard atmosphere's own temperature it agrees with it
    // within 10 Pa up to 2,000 m.
    for (const double metres : {500.0, 1000.0, 2000.0})
        EXPECT_NEAR(*StationPressure(101.325, metres, 15 - 0.0065 * metres), *StandardAtmospherePressure(metres), 0.01)
            << metres;
    EXPECT_FALSE(StationPressure(101.3, 0, -273.15 - 1e-9));
    EXPECT_FALSE(StationPressure(101.3, 1000, -300));
}

} // namespace
} // namespace humidity
