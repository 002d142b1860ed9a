#include "ui/web/page_trust.h"

#include "numeric/extended/faults.h"
#include "numeric/number_text.h"
#include "readings/option_values.h"

#include <vector>

namespace humidity::web {

using namespace readings;

TrustProblem settleTrust(const TrustTexts& texts, ReadingOptions& reading)
{
    constexpr ReadingInput kInputs[] = {ReadingInput::DryBulb, ReadingInput::WetBulb, ReadingInput::Coefficient,
                                        ReadingInput::Pressure};
    PerInput u{};
    bool given = false;
    for (std::size_t i = 0; i < u.size(); ++i) {
        if (texts.uncertainties[i].empty())
            continue;
        const bool thermometer = kInputs[i] == ReadingInput::DryBulb || kInputs[i] == ReadingInput::WetBulb;
        const auto value = inputUncertainty(texts.uncertainties[i], reading.decimalSeparator,
                                            thermometer && texts.thermometerResolutions ? UncertaintyGiven::Resolution
                                                                                        : UncertaintyGiven::StandardUncertainty,
                                            kInputs[i], reading.pressureUnit, reading.temperatureUnit);
        if (!value)
            return static_cast<TrustProblem>(static_cast<int>(TrustProblem::DryBulbUncertainty) + static_cast<int>(i));
        u[i] = *value;
        given = true;
    }
    if (given)
        reading.uncertainty = u;
    if (!texts.psychrometer.empty()) {
        reading.psychrometer = psychrometerPresetNamed(texts.psychrometer);
        if (!reading.psychrometer)
            return TrustProblem::Psychrometer;
    }
    if (texts.altitude.empty())
        return texts.seaLevelPressure.empty() ? TrustProblem::None : TrustProblem::SeaLevelPressureWithoutAltitude;
    const StationTexts station{texts.altitude, texts.seaLevelPressure.empty()
                                                   ? std::nullopt
                                                   : std::optional(texts.seaLevelPressure)};
    const auto problem = settleStation(station, reading.decimalSeparator, reading);
    if (!problem)
        return TrustProblem::None;
    return *problem == StationProblem::Altitude ? TrustProblem::Altitude : TrustProblem::SeaLevelPressure;
}

namespace {

class Cells final : public CellSink {
public:
    explicit Cells(std::size_t count) : texts(count) {}
    void cell(std::size_t index, std::string_view text) override { texts.at(index) = text; }
    std::vector<std::string> texts;
};

// The check's code for a pressure far from the station's.
constexpr std::string_view kPressureFarFromStation = "pressure_far_from_altitude";

} // namespace

PanelFigures panelFigures(const std::array<std::string_view, 4>& typed, const ReadingOptions& given,
                          bool takeStationPressure, std::string_view humidity)
{
    ReadingOptions reading = given;
    reading.check = true;
    // A psychrometer chosen stands for the coefficient, as where none is typed.
    reading.defaultCoefficient = reading.psychrometer != nullptr;
    const std::string defaultA = defaultCoefficient(reading.decimalSeparator);
    const ReadingTexts texts = {typed[0], typed[1], reading.defaultCoefficient ? std::string_view(defaultA) : typed[2],
                                typed[3]};
    const bool pressureGiven = !(takeStationPressure && reading.station);

    PanelFigures figures;
    Cells cells(reading.cellCount());
    evaluateReading(texts, reading, cells, nullptr, {}, pressureGiven);
    const std::size_t u = static_cast<std::size_t>(ResultField::RelativeHumidity);
    figures.relativeHumidity = cells.texts[u];
    figures.relativeHumidityIsResult = readNumberText(figures.relativeHumidity, reading.decimalSeparator).isNumber();
    if (reading.uncertainty)
        figures.expandedUncertainty = cells.texts[reading.resultCount() + u];
    figures.pressureFarFromStation = cells.texts.back().find(kPressureFarFromStation) != std::string::npos;

    {
        const extended::Scope scope;
        const WetBulbSurface surface = reading.wetBulb == WetBulbChoice::Ice ? WetBulbSurface::Ice : WetBulbSurface::Water;
        if (reading.psychrometer)
            figures.coefficient =
                psychrometerCoefficientText(*reading.psychrometer, surface, texts[1], reading.decimalSeparator)
                    .value_or("");
        if (reading.station)
            if (const auto p = stationPressure(*reading.station, texts[0], reading.decimalSeparator))
                figures.stationPressure = writeNumberText(*p, reading.decimalSeparator).view();
    }

    if (!humidity.empty()) {
        const ExpectedWetBulb expected =
            expectedWetBulb({texts[0], humidity, texts[2], texts[3]}, reading, false, pressureGiven);
        figures.expectedWetBulb = expected.text;
        figures.expectedWetBulbIsResult = expected.result;
    }
    return figures;
}

} // namespace humidity::web
