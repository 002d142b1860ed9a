#pragma once

#include "psychrometrics/detail/decimal.h"

#include <string_view>

// The constants of the formulas, shared by the values and their slopes.
namespace humidity {

// The equations' constants as they write them, for evaluations in other
// precisions, and as the 80-bit values nearest them.
inline constexpr std::string_view kKelvinOffsetText = "273.15"; // K at 0 °C
inline constexpr std::string_view kT1Text = "273.16";           // triple point of water, K
inline constexpr std::string_view kC1Text = "10.79574";
inline constexpr std::string_view kC2Text = "5.028";
inline constexpr std::string_view kC3MantissaText = "1.50475"; // c3 = 1.50475 × 10^-4
inline constexpr std::string_view kC4Text = "-8.2969";
inline constexpr std::string_view kC5MantissaText = "0.42873"; // c5 = 0.42873 × 10^-3
inline constexpr std::string_view kC6Text = "4.76955";
inline constexpr std::string_view kC7Text = "-0.21386"; // log10 of kPa; 0.78614 − 1
inline constexpr std::string_view kIceC1Text = "-9.09685";
inline constexpr std::string_view kIceC2Text = "3.56654";
inline constexpr std::string_view kIceC3Text = "0.87682";
inline constexpr std::string_view kMolarMassRatioText = "0.62198";    // ε, WMO-No. 49
inline constexpr std::string_view kMolarMassOfWaterText = "18.0153";  // g/mol
inline constexpr std::string_view kGasConstantText = "8.314462618";   // J/(mol K)

inline const extended::Extended kKelvinOffset = decimal(kKelvinOffsetText);
inline const extended::Extended kT1 = decimal(kT1Text);
inline const extended::Extended kC1 = decimal(kC1Text);
inline const extended::Extended kC2 = decimal(kC2Text);
inline const extended::Extended kC3Mantissa = decimal(kC3MantissaText);
inline const extended::Extended kC4 = decimal(kC4Text);
inline const extended::Extended kC5Mantissa = decimal(kC5MantissaText);
inline const extended::Extended kC6 = decimal(kC6Text);
inline const extended::Extended kC7 = decimal(kC7Text);
inline const extended::Extended kIceC1 = decimal(kIceC1Text);
inline const extended::Extended kIceC2 = decimal(kIceC2Text);
inline const extended::Extended kIceC3 = decimal(kIceC3Text);
inline const extended::Extended kCoefficientScale = decimal("0.001");   // typed coefficient to 1/°C
inline const extended::Extended kPercent = decimal("100");
inline const extended::Extended kMolarMassRatio = decimal(kMolarMassRatioText); // ε, water vapour to dry air
inline const extended::Extended kGramsPerKilogram = decimal("1000");
inline const extended::Extended kMolarMassOfWater = decimal(kMolarMassOfWaterText); // g/mol
inline const extended::Extended kGasConstant = decimal(kGasConstantText);           // J/(mol K)
inline const extended::Extended kPascalsPerKilopascal = decimal("1000");
// The handbook's perfect-gas forms for moist air, for its enthalpy and
// specific volume.
inline constexpr std::string_view kDryAirHeatText = "1.006"; // kJ/(kg K), dry air
inline constexpr std::string_view kLatentHeatText = "2501";  // kJ/kg, vapour at 0 °C
inline constexpr std::string_view kVapourHeatText = "1.86";  // kJ/(kg K), water vapour
inline const extended::Extended kDryAirHeat = decimal(kDryAirHeatText);
inline const extended::Extended kLatentHeat = decimal(kLatentHeatText);
inline const extended::Extended kVapourHeat = decimal(kVapourHeatText);
inline const extended::Extended kDryAirVolume = decimal("0.287042"); // m³ kPa/(kg K), dry air's gas constant
inline const extended::Extended kVolumeRatio = decimal("1.607858");  // 1/ε of the handbook
inline const extended::Extended kMillion = decimal("1000000"); // ppmv per unit of mole fraction
// The handbook's thermodynamic wet bulb t* (ch. 1, eqs. 33 and 35), as
// W = ((L − a t*) Ws* − 1.006 (t − t*)) / (L + 1.86 t − c t*): over water
// L = 2501, a = 2.326, c = 4.186 (liquid water's heat), over ice L = 2830,
// a = 0.24, c = 2.1 (ice's).
inline constexpr std::string_view kWaterBulbLatentText = "2501";
inline constexpr std::string_view kWaterBulbSlopeText = "2.326";
inline constexpr std::string_view kWaterBulbHeatText = "4.186";
inline constexpr std::string_view kIceBulbLatentText = "2830";
inline constexpr std::string_view kIceBulbSlopeText = "0.24";
inline constexpr std::string_view kIceBulbHeatText = "2.1";
inline const extended::Extended kLn10 = decimal("2.3025850929940456840179914546843642");

} // namespace humidity
