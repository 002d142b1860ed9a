#include "readings/option_values.h"

#include "numeric/extended/extended.h"
#include "numeric/extended/faults.h"
#include "numeric/number_text.h"
#include "numeric/exceptions.h"
#include "psychrometrics/units.h"

#include <cmath>

namespace humidity::readings {

std::optional<double> optionNumber(std::string_view text, char32_t separator)
{
    const NumberTextReading number = readNumberText(text, separator);
    if (!number.isNumber())
        return std::nullopt;
    const double value = static_cast<double>(extended::Extended(number.value));
    return std::isfinite(value) ? std::optional(value) : std::nullopt;
}

double inKilopascals(double pressure, PressureUnit unit)
{
    if (unit == PressureUnit::inHg || unit == PressureUnit::psi) {
        extended::Scope scope;
        try {
            return unit == PressureUnit::inHg ? KilopascalsFromInchesOfMercury(pressure)
                                              : KilopascalsFromPoundsPerSquareInch(pressure);
        } catch (const Exception&) {
            return std::copysign(HUGE_VAL, pressure);
        }
    }
    return pressure / (unit == PressureUnit::hPa ? 10 : unit == PressureUnit::Pa ? 1000 : 1);
}

std::optional<double> inputUncertainty(std::string_view text, char32_t separator, UncertaintyGiven given,
                                       ReadingInput input, PressureUnit unit, TemperatureUnit temperatureUnit)
{
    const auto value = optionNumber(text, separator);
    return value ? inputUncertainty(*value, given, input, unit, temperatureUnit) : std::nullopt;
}

std::optional<double> inputUncertainty(double value, UncertaintyGiven given, ReadingInput input, PressureUnit unit,
                                       TemperatureUnit temperatureUnit)
{
    if (!std::isfinite(value) || !(value >= 0))
        return std::nullopt;
    const double u = given == UncertaintyGiven::Resolution ? ResolutionUncertainty(value) : value;
    if (input == ReadingInput::Pressure)
        return inKilopascals(u, unit);
    const bool temperature = input == ReadingInput::DryBulb || input == ReadingInput::WetBulb;
    if (temperature && temperatureUnit == TemperatureUnit::Fahrenheit) {
        extended::Scope scope;
        return CelsiusDifferenceFromFahrenheit(u);
    }
    return u;
}

std::optional<StationProblem> settleStation(const StationTexts& texts, char32_t separator, ReadingOptions& reading)
{
    const auto metres = optionNumber(texts.altitude, separator);
    if (!metres)
        return StationProblem::Altitude;
    reading.station = ReadingOptions::Station{*metres, std::nullopt};
    if (texts.seaLevelPressure) {
        const auto p0 = optionNumber(*texts.seaLevelPressure, separator);
        if (!p0 || *p0 <= 0)
            return StationProblem::SeaLevelPressure;
        reading.station->seaLevelPressure = inKilopascals(*p0, reading.pressureUnit);
    }
    return std::nullopt;
}

} // namespace humidity::readings
