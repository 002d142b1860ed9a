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

} // namespace humidity::readings
