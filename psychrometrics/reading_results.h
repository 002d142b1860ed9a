#pragma once

#include <cstddef>

namespace humidity {

// The results of a psychrometer's reading, in the calculator's order: the
// window's five buttons, then the moisture quantities and the moist air's
// enthalpy and volume. A new quantity is a name here, its formula, and a row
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
};
inline constexpr std::size_t kReadingResultCount = static_cast<std::size_t>(ReadingResult::SpecificVolume) + 1;

} // namespace humidity
