#pragma once

#include <cstddef>

namespace humidity {

// The results of a psychrometer's reading, in the calculator's order: the
// window's five buttons, then the moisture quantities, the moist air's
// enthalpy and volume, and the quantities that converters add: the
// thermodynamic wet bulb over water and ice, the vapour-pressure deficit,
// the mole fraction, the moist air's density and the degree of saturation. A new quantity is a name here, its formula, and a row
// of the calculator's facts (calculator/results.h).
enum class ReadingResult {
    DryBulbSaturation,
    WetBulbSaturation,
    BulbDifference,
    VapourPressure,
    RelativeHumidity,
    DewPoint,
    FrostPoint,
    MixingRatio,
    SpecificHumidity,
    AbsoluteHumidity,
    RelativeHumidityOverIce,
    Enthalpy,
    SpecificVolume,
    ThermodynamicWetBulb,
    ThermodynamicIceBulb,
    VapourPressureDeficit,
    MoleFraction,
    MoistAirDensity,
    DegreeOfSaturation,
};
inline constexpr std::size_t kReadingResultCount = static_cast<std::size_t>(ReadingResult::DegreeOfSaturation) + 1;

} // namespace humidity
