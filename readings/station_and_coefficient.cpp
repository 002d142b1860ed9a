#include "readings/station_and_coefficient.h"

#include "readings/input_value.h"

#include "numeric/exceptions.h"
#include "numeric/extended/faults.h"
#include "psychrometrics/atmosphere.h"

#include <cmath>

namespace humidity::readings {

std::optional<double> stationPressure(const ReadingOptions::Station& station, std::string_view dryBulb,
                                      char32_t separator, NumberTextCache* numbers)
{
    // An altitude or sea-level pressure that is no number (a record's blank
    // cell) gives no station.
    if (!std::isfinite(station.altitude) || (station.seaLevelPressure && !std::isfinite(*station.seaLevelPressure)))
        return std::nullopt;
    const extended::Scope scope;
    try {
        if (!station.seaLevelPressure)
            return StandardAtmospherePressure(station.altitude);
        const auto t = inputValue(dryBulb, separator, numbers);
        return t ? StationPressure(*station.seaLevelPressure, station.altitude, *t) : std::nullopt;
    } catch (const Exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> psychrometerCoefficientText(const PsychrometerPreset& preset, WetBulbSurface surface,
                                                       std::string_view wetBulb, char32_t separator,
                                                       NumberTextCache* numbers)
{
    const extended::Scope scope;
    const auto tw = inputValue(wetBulb, separator, numbers);
    std::optional<double> A;
    try {
        A = tw ? PsychrometerCoefficient(preset, surface, *tw) : std::nullopt;
    } catch (const Exception&) {
        // A fault leaves the reading its own coefficient text.
    }
    return A ? std::optional(std::string(writeNumberText(*A, separator).view())) : std::nullopt;
}

} // namespace humidity::readings
