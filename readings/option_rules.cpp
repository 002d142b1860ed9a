#include "readings/option_rules.h"

namespace humidity::readings {

std::optional<UnusedOption> unusedOption(const ReadingOptions& reading, const OptionFacts& facts)
{
    if (reading.kind != ReadingKind::Psychrometer &&
        (reading.dewPoint || !reading.quantities.empty() || reading.uncertainty || reading.check))
        return UnusedOption::ResultsOfBothBulbs;
    if (reading.psychrometer && facts.coefficientGiven)
        return UnusedOption::Psychrometer;
    if (reading.station && facts.pressureGiven && !reading.check)
        return facts.stationFromColumn ? UnusedOption::AltitudeColumn : UnusedOption::Altitude;
    const bool seaLevelPressure = reading.station && reading.station->seaLevelPressure && !facts.stationFromColumn;
    if (facts.pressureUnitNamed && !facts.pressureReadInUnit && !facts.pressureUncertaintyNamed && !seaLevelPressure)
        return UnusedOption::PressureUnit;
    return std::nullopt;
}

std::string unusedOptionMessage(UnusedOption unused, std::string_view expectedOption,
                                std::string_view givenCoefficient, std::string_view givenPressure)
{
    switch (unused) {
    case UnusedOption::ResultsOfBothBulbs:
        return std::string(expectedOption) +
               ": the wet bulb to expect alone; --dew-point, --quantities, --uncertainty, --resolution and --check go "
               "with readings of both bulbs";
    case UnusedOption::Psychrometer:
        return "--psychrometer: the coefficient of readings that give none; " + std::string(givenCoefficient);
    case UnusedOption::Altitude:
        return "--altitude: the pressure of readings that give none, and with --check the station's that the "
               "pressures read are checked against; " + std::string(givenPressure);
    case UnusedOption::AltitudeColumn:
        return "--altitude-column: the pressure of readings that give none, and with --check the station's that the "
               "pressures read are checked against; " + std::string(givenPressure);
    case UnusedOption::PressureUnit:
        return "--pressure-unit: the unit of the pressures read; no pressure is read in it here";
    case UnusedOption::SeaLevelPressureColumn:
        return "--sea-level-pressure-column: the station's altitude too, by --altitude or --altitude-column";
    }
    return {};
}

} // namespace humidity::readings
