// The psychrometer presets give their sources' coefficients, and WMO's
// Assmann form its exact decimal value.

#include "psychrometrics/psychrometer_presets.h"

#include "numeric/extended/faults.h"
#include "numeric/number_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace humidity {
namespace {

class PsychrometerPresets : public ::testing::Test {
protected:
    extended::Scope scope;
};

std::string coefficientText(std::string_view name, WetBulbSurface surface, double tw)
{
    const auto coefficient = PsychrometerCoefficient(*psychrometerPresetNamed(name), surface, tw);
    return coefficient ? writeNumberText(*coefficient, U'.').str() : "none";
}

TEST_F(PsychrometerPresets, EachAsItsSourcePrintsIt)
{
    // The sources print A in 1/°C: FAO-56, 0.000662, 0.000800, 0.001200;
    // WMO-No. 8, 6.53 × 10⁻⁴ at a wet bulb of 0 °C and 5.75 × 10⁻⁴ over ice.
    const struct {
        const char* name;
        const char* overWater; // 10⁻³/°C, the printed digits moved three places
        const char* overIce;
    } cases[] = {
        {"default", "0.662", "none"}, {"assmann", "0.653", "0.575"}, {"ventilated", "0.662", "none"},
        {"natural", "0.8", "none"},   {"indoor", "1.2", "none"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(coefficientText(c.name, WetBulbSurface::Water, 0), c.overWater) << c.name;
        EXPECT_EQ(coefficientText(c.name, WetBulbSurface::Ice, -5), c.overIce) << c.name;
    }
    EXPECT_EQ(kPsychrometerPresets.size(), std::size(cases));
    // Only the Assmann form changes with the wet bulb.
    EXPECT_EQ(coefficientText("natural", WetBulbSurface::Water, 25), "0.8");
    EXPECT_EQ(coefficientText("assmann", WetBulbSurface::Ice, -20), "0.575");
}

TEST_F(PsychrometerPresets, OnlyTheTablesNames)
{
    for (const auto& preset : kPsychrometerPresets)
        EXPECT_EQ(psychrometerPresetNamed(preset.name), &preset);
    for (const char* other : {"", "Assmann", " default", "sling"})
        EXPECT_EQ(psychrometerPresetNamed(other), nullptr) << other;
    for (const auto& preset : kPsychrometerPresets)
        EXPECT_FALSE(preset.reference.empty()) << preset.name;
}

// 0.653 (1 + 0.000944 tw) for tw = n / 100 is 653 (10^8 + 944 n) / 10^11,
// exactly: its digits, as the calculator would read them typed.
std::string exactAssmann(std::int64_t hundredths)
{
    std::int64_t numerator = 653 * (100000000 + 944 * hundredths);
    std::string digits = std::to_string(numerator);
    digits.insert(0, 12 - std::min<std::size_t>(digits.size(), 11), '0');
    digits.insert(digits.size() - 11, ".");
    while (digits.back() == '0')
        digits.pop_back();
    if (digits.back() == '.')
        digits.pop_back();
    return digits;
}

TEST_F(PsychrometerPresets, AssmannFormIsTheExactDecimalOfEveryWetBulbInHundredths)
{
    for (std::int64_t hundredths = -6000; hundredths <= 6000; ++hundredths)
        ASSERT_EQ(coefficientText("assmann", WetBulbSurface::Water, static_cast<double>(hundredths) / 100),
                  exactAssmann(hundredths))
            << hundredths;
}

} // namespace
} // namespace humidity
