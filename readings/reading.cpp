#include "readings/reading.h"

#include "readings/detail/names.h"

#include "numeric/exceptions.h"
#include "numeric/extended/faults.h"
#include "calculator/commands.h"
#include "calculator/texts.h"
#include "psychrometrics/atmosphere.h"
#include "psychrometrics/units.h"
#include "psychrometrics/wet_bulb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>
#include <string>

namespace humidity::readings {

namespace {

// The label of a result's uncertainty: its name, and what the number is.
constexpr std::string_view kUncertaintyLabel = " U95";

// A logger's words for a frozen wick and for a wet one.
constexpr std::string_view kIceWords[] = {"1", "yes", "ice", "true"};
constexpr std::string_view kWaterWords[] = {"0", "no", "water", "false"};

// Calls visit(field, surface) for each result cell of a run, in order:
// surface is the one a wet-bulb saturation cell is for, where a run has one
// for each, and nullopt for every other cell.
template <typename Visit>
void forEachCell(const ReadingOptions& options, Visit visit)
{
    visit(ResultField::DryBulbSaturation, std::nullopt);
    if (options.wetBulb == WetBulbChoice::FromColumn) {
        visit(ResultField::WetBulbSaturation, WetBulbSurface::Water);
        visit(ResultField::WetBulbSaturation, WetBulbSurface::Ice);
    } else {
        visit(ResultField::WetBulbSaturation, std::nullopt);
    }
    for (const ResultField field :
         {ResultField::BulbDifference, ResultField::VapourPressure, ResultField::RelativeHumidity})
        visit(field, std::nullopt);
    if (options.dewPoint)
        visit(ResultField::DewPoint, std::nullopt);
    for (const ResultField field : options.quantities)
        visit(field, std::nullopt);
}

} // namespace

namespace {

// A temperature's column in °F where the run's temperatures are.
void inTemperatureUnit(ResultColumn& column, TemperatureUnit unit)
{
    if (unit != TemperatureUnit::Fahrenheit || !column.name.ends_with("_C"))
        return;
    column.name.back() = 'F';
    if (const std::size_t celsius = column.label.find("℃"); celsius != std::string::npos)
        column.label.replace(celsius, std::string_view("℃").size(), "℉");
}

} // namespace

bool isTemperature(ResultField field)
{
    return factsOf(field).column.ends_with("_C");
}

double inTemperatureUnit(ResultField field, double value, TemperatureUnit unit)
{
    if (unit != TemperatureUnit::Fahrenheit || !isTemperature(field))
        return value;
    return field == ResultField::BulbDifference ? FahrenheitDifferenceFromCelsius(value) : FahrenheitFromCelsius(value);
}

double uncertaintyInTemperatureUnit(ResultField field, double expandedUncertainty, TemperatureUnit unit)
{
    if (unit != TemperatureUnit::Fahrenheit || !isTemperature(field) || !std::isfinite(expandedUncertainty))
        return expandedUncertainty;
    try {
        return extended::inOwnScope([expandedUncertainty] { return FahrenheitDifferenceFromCelsius(expandedUncertainty); });
    } catch (const Exception&) {
        return HUGE_VAL;
    }
}

bool usableDecimalSeparator(char32_t c)
{
    const bool character = c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
    const bool control = c < 0x21 || (c >= 0x7F && c <= 0xA0);
    return character && !control && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != 'e' && c != 'E' &&
           c != '"' && c != 0xFEFF && c != 0x2028 && c != 0x2029;
}

std::vector<ResultColumn> resultColumns(const ReadingOptions& options)
{
    std::vector<ResultColumn> columns;
    if (options.kind != ReadingKind::Psychrometer) {
        if (options.kind == ReadingKind::ExpectedWetBulbFromDewPoint)
            columns.push_back({std::string(texts::kRelativeHumidityCaption), std::string(kRelativeHumidityColumn)});
        columns.push_back({std::string(texts::kWetBulbName), std::string(kExpectedWetBulbColumn)});
        inTemperatureUnit(columns.back(), options.temperatureUnit);
        return columns;
    }
    forEachCell(options, [&](ResultField field, std::optional<WetBulbSurface> surface) {
        const ResultFacts& result = factsOf(field);
        const bool overIce = surface ? *surface == WetBulbSurface::Ice
                                     : field == ResultField::WetBulbSaturation && options.wetBulb == WetBulbChoice::Ice;
        if (overIce)
            columns.push_back({std::string(texts::kWetBulbSaturationOverIceName), std::string(kWetBulbOverIceColumn)});
        else if (surface)
            columns.push_back({std::string(result.label), std::string(kWetBulbOverWaterColumn)});
        else
            columns.push_back({std::string(result.label), std::string(result.column)});
        inTemperatureUnit(columns.back(), options.temperatureUnit);
    });
    if (options.uncertainty) {
        // Each result's name with "_uncertainty" before its unit, which is
        // the name's part after the quantity's own.
        const std::size_t results = columns.size();
        for (std::size_t i = 0; i < results; ++i) {
            std::string name = columns[i].name;
            const std::size_t unit = name.rfind('_', name.find("_per_") == std::string::npos ? std::string::npos
                                                                                              : name.find("_per_") - 1);
            name.insert(unit, "_uncertainty");
            columns.push_back({columns[i].label + std::string(kUncertaintyLabel), name});
        }
    }
    return columns;
}

std::string uncertaintyText(double expandedUncertainty, char32_t decimalSeparator)
{
    if (!std::isfinite(expandedUncertainty))
        return {};
    char rounded[32];
    std::snprintf(rounded, sizeof rounded, "%.1e", expandedUncertainty);
    return std::string(writeNumberText(std::strtod(rounded, nullptr), decimalSeparator).view());
}

std::optional<QuantityListProblem> addQuantities(std::string_view list, ReadingOptions& reading)
{
    for (std::size_t start = 0; !list.empty() && start <= list.size();) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        const std::string_view name = list.substr(start, comma - start);
        const std::optional<ResultField> quantity = quantityNamed(name);
        if (!quantity)
            return QuantityListProblem{QuantityListProblem::Kind::Unknown, std::string(name)};
        if (std::find(reading.quantities.begin(), reading.quantities.end(), *quantity) != reading.quantities.end())
            return QuantityListProblem{QuantityListProblem::Kind::Twice, std::string(name)};
        reading.quantities.push_back(*quantity);
        start = comma + 1;
    }
    // The list places the dew point where it names it.
    if (std::find(reading.quantities.begin(), reading.quantities.end(), ResultField::DewPoint) !=
        reading.quantities.end())
        reading.dewPoint = false;
    return std::nullopt;
}

std::optional<WetBulbSurface> wetBulbSurfaceNamed(std::string_view text)
{
    const auto is = [text](std::string_view word) { return sameNameInAnyCase(text, word); };
    if (std::any_of(std::begin(kIceWords), std::end(kIceWords), is))
        return WetBulbSurface::Ice;
    if (std::any_of(std::begin(kWaterWords), std::end(kWaterWords), is))
        return WetBulbSurface::Water;
    return std::nullopt;
}

namespace {

class ReadingFields final : public CalculatorFields {
public:
    // checking: judge e and U as written, for the check.
    // In °F the fields take the commands' values, to write the temperatures
    // among them in °F.
    ReadingFields(const ReadingTexts& texts, char32_t separator, CellSink& sink, bool checking,
                  TemperatureUnit temperatureUnit)
        : CalculatorFields(temperatureUnit == TemperatureUnit::Fahrenheit || sink.takesValues()), texts_(texts),
          separator_(separator), sink_(sink), checking_(checking),
          fahrenheit_(temperatureUnit == TemperatureUnit::Fahrenheit)
    {
    }
    void setValue(ResultField field, double value) override
    {
        value = inTemperatureUnit(field, value, fahrenheit_ ? TemperatureUnit::Fahrenheit : TemperatureUnit::Celsius);
        sink_.value(current_, value);
        setText(field, writeNumberText(value, separator_).view());
    }

    std::string_view text(InputField field) override { return texts_[static_cast<std::size_t>(field)]; }
    // Each command writes its own result, to the cell it is running for.
    void setText(ResultField field, std::string_view text) override
    {
        if (checking_ && field == ResultField::VapourPressure)
            vapourPressureNotPositive = shownNotPositive(text);
        else if (checking_ && field == ResultField::RelativeHumidity)
            humidityAbove100 = shownAbove100(text);
        sink_.cell(current_, text);
        resulted_ = true;
    }
    // What e and U as written show, for the check.
    bool vapourPressureNotPositive = false, humidityAbove100 = false;
    void showMessage(std::string_view message) override { stopped(message); }
    char32_t decimalSeparator() const override { return separator_; }

    void startCommand(std::size_t index)
    {
        current_ = index;
        resulted_ = false;
    }
    // Whether the command last started wrote a result.
    bool resulted() const { return resulted_; }
    void stopped(std::string_view text)
    {
        sink_.noResult(current_, text);
        allResults_ = false;
    }
    bool allResults() const { return allResults_; }

private:
    const ReadingTexts& texts_;
    char32_t separator_;
    CellSink& sink_;
    // Whether a result text, as the calculator writes numbers, shows one
    // above 100: exponent notation is for magnitudes from 1E15 up and below
    // 1E-4, and fixed notation drops trailing zeros.
    bool shownAbove100(std::string_view text) const
    {
        if (text.starts_with('-'))
            return false;
        if (const std::size_t exponent = text.find('E'); exponent != text.npos)
            return text[exponent + 1] != '-';
        const std::string_view whole = text.substr(0, text.find(utf8(separator_)));
        return whole.size() > 3 || (whole.size() == 3 && (whole > "100" || whole.size() < text.size()));
    }
    bool checking_;
    bool fahrenheit_;
    std::size_t current_ = 0;
    bool resulted_ = false;
    bool allResults_ = true;
};

} // namespace

namespace {

std::mutex cachePoolMutex;
std::vector<std::unique_ptr<CommandCache>> cachePool;

} // namespace

PooledCommandCache::PooledCommandCache()
{
    {
        const std::lock_guard lock(cachePoolMutex);
        if (!cachePool.empty()) {
            cache_ = std::move(cachePool.back());
            cachePool.pop_back();
        }
    }
    if (!cache_)
        cache_ = std::make_unique<CommandCache>();
}

PooledCommandCache::~PooledCommandCache()
{
    const std::lock_guard lock(cachePoolMutex);
    cachePool.push_back(std::move(cache_));
}

std::string defaultCoefficient(char32_t decimalSeparator)
{
    std::string text(texts::kDefaultCoefficient);
    return text.replace(text.find('.'), 1, utf8(decimalSeparator));
}

namespace {

// The text of a number converted to the calculator's unit: read as the
// calculator reads its fields, converted in the extended format, written
// with 17 significant digits, which read back as the same double through
// the extended format (they lie within 0.45 of its last place). A text that
// is no number, or whose value is no double, stays as it is for the
// calculator's own message; a value converted beyond the doubles is written
// as one beyond them, which the calculator reports as it would typed.
std::string convertedText(std::string_view text, char32_t decimalSeparator, double (*convert)(double))
{
    const NumberTextReading reading = readNumberText(text, decimalSeparator);
    if (!reading.isNumber())
        return std::string(text);
    extended::Scope scope;
    double value;
    try {
        value = extended::roundToDouble(extended::Extended(reading.value));
    } catch (const Exception&) {
        return std::string(text);
    }
    try {
        value = convert(value);
    } catch (const Exception&) {
        return value < 0 ? "-1e309" : "1e309";
    }
    // printf's, as every C library has it (emscripten's C++ library has no
    // floating-point to_chars); the program keeps the "C" locale's point.
    char digits[32];
    std::string converted(digits, static_cast<std::size_t>(std::snprintf(digits, sizeof digits, "%.17g", value)));
    if (const std::size_t point = converted.find('.'); point != std::string::npos)
        converted.replace(point, 1, utf8(decimalSeparator));
    return converted;
}

} // namespace

std::string celsiusText(std::string_view fahrenheit, char32_t decimalSeparator)
{
    return convertedText(fahrenheit, decimalSeparator, CelsiusFromFahrenheit);
}

std::string pressureInKilopascals(std::string_view text, PressureUnit unit, char32_t decimalSeparator)
{
    if (unit == PressureUnit::inHg)
        return convertedText(text, decimalSeparator, KilopascalsFromInchesOfMercury);
    if (unit == PressureUnit::psi)
        return convertedText(text, decimalSeparator, KilopascalsFromPoundsPerSquareInch);
    const std::size_t places = unit == PressureUnit::hPa ? 1 : unit == PressureUnit::Pa ? 3 : 0;
    if (places == 0 || !readNumberText(text, decimalSeparator).isNumber())
        return std::string(text);
    // Spaces and sign, the mantissa's digits around the separator, the rest.
    const std::string separator = utf8(decimalSeparator);
    const std::size_t start = text.find_first_not_of(" +-");
    std::size_t end = start;
    std::string digits;
    std::size_t pointAt = std::string::npos;
    while (end < text.size()) {
        if (text[end] >= '0' && text[end] <= '9') {
            digits += text[end++];
        } else if (pointAt == std::string::npos && text.substr(end).starts_with(separator)) {
            pointAt = digits.size();
            end += separator.size();
        } else {
            break;
        }
    }
    if (pointAt == std::string::npos)
        pointAt = digits.size();
    if (pointAt < places + 1) { // at least one digit before the separator
        digits.insert(0, places + 1 - pointAt, '0');
        pointAt = places + 1;
    }
    pointAt -= places;
    return std::string(text.substr(0, start)) + digits.substr(0, pointAt) + separator + digits.substr(pointAt) +
           std::string(text.substr(end));
}

namespace {

// The reading's plausibility codes, as the bits of a mask: of its texts as
// the commands read them, where they did.
unsigned plausibilityCodes(const ReadingTexts& texts, const ReadingFields& fields, const CalculatorCommands& commands,
                           char32_t separator, NumberTextCache* numbers, std::optional<double> stationPressure)
{
    const extended::Scope scope;
    const auto value = [&](InputField field) -> std::optional<extended::Extended> {
        const NumberTextReading* read = commands.readingOf(field);
        const std::string_view text = texts[static_cast<std::size_t>(field)];
        const NumberTextReading reading = read ? *read : numbers ? numbers->read(text, separator) : readNumberText(text, separator);
        return reading.isNumber() ? std::optional(extended::Extended(reading.value)) : std::nullopt;
    };
    const auto t = value(InputField::DryBulb), tw = value(InputField::WetBulb), P = value(InputField::Pressure);
    const auto outside = [](std::optional<extended::Extended> v, int low, int high) {
        return v && (*v < extended::Extended(low) || *v > extended::Extended(high));
    };
    const bool raised[kPlausibilityCodes.size()] = {
        t && tw && *tw > *t,
        fields.vapourPressureNotPositive,
        fields.humidityAbove100,
        outside(P, 30, 110),
        outside(t, -80, 60) || outside(tw, -80, 60),
        // A pressure typed in hPa as if in kPa is ten times the station's.
        P && stationPressure && (*P > extended::Extended(*stationPressure) * extended::Extended(1.1) ||
                                 *P < extended::Extended(*stationPressure) * extended::Extended(0.9)),
    };
    unsigned codes = 0;
    for (std::size_t i = 0; i < kPlausibilityCodes.size(); ++i)
        codes |= raised[i] ? 1u << i : 0u;
    return codes;
}

// The check cell's text: the codes, space-separated.
std::string plausibilityText(unsigned codes)
{
    std::string text;
    for (std::size_t i = 0; i < kPlausibilityCodes.size(); ++i)
        if (codes & (1u << i))
            (text += text.empty() ? "" : " ") += kPlausibilityCodes[i];
    return text;
}

// The calculator's value of an input, as its commands read it; nullopt where
// the text is not a number or its value no double.
std::optional<double> inputValue(std::string_view text, char32_t separator, NumberTextCache* numbers)
{
    const NumberTextReading reading = numbers ? numbers->read(text, separator) : readNumberText(text, separator);
    if (!reading.isNumber())
        return std::nullopt;
    try {
        return extended::roundToDouble(extended::Extended(reading.value));
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// The sensitivity of a result to the inputs, where the formulas give one.
const Sensitivity* sensitivityOf(const ReadingSensitivities& all, ResultField field)
{
    const std::optional<Sensitivity>& s = all[field];
    return s ? &*s : nullptr;
}

} // namespace

std::vector<std::optional<double>> expandedUncertainties(const PsychrometerReading& reading,
                                                         const std::vector<std::optional<ResultField>>& fields,
                                                         const PerInput& standardUncertainties)
{
    const extended::Scope scope;
    std::vector<std::optional<double>> expanded(fields.size());
    try {
        const ReadingSensitivities all = Sensitivities(reading);
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (const Sensitivity* s = fields[i] ? sensitivityOf(all, *fields[i]) : nullptr)
                expanded[i] = ExpandedUncertainty(CombinedStandardUncertainty(*s, standardUncertainties));
    } catch (const Exception&) {
        // A fault in the partials leaves the uncertainties out; the results
        // stand as the commands gave them.
    }
    return expanded;
}

namespace {

// A result's uncertainty cell: its text, and its value where it has one.
struct UncertaintyCell {
    std::string text;
    std::optional<double> value;
};

// Each result cell's expanded uncertainty, empty where the cell is no
// result; one beyond a double's range is an overflow, as a result would be,
// and clears allResults.
std::vector<UncertaintyCell> uncertaintyCells(const ReadingTexts& texts, const ReadingOptions& options,
                                          std::optional<WetBulbSurface> surface,
                                          const std::vector<std::optional<ResultField>>& resulted, CommandCache* cache,
                                          bool& allResults)
{
    std::vector<UncertaintyCell> cells(resulted.size());
    std::array<std::optional<double>, 4> values;
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = inputValue(texts[i], options.decimalSeparator, cache ? &cache->texts : nullptr);
    if (!surface || std::any_of(values.begin(), values.end(), [](const auto& v) { return !v; }))
        return cells;
    const std::vector<std::optional<double>> uncertainties =
        expandedUncertainties({*values[0], *values[1], *values[2], *values[3], *surface}, resulted, *options.uncertainty);
    for (std::size_t i = 0; i < resulted.size(); ++i) {
        if (!uncertainties[i])
            continue;
        const double U = uncertaintyInTemperatureUnit(*resulted[i], *uncertainties[i], options.temperatureUnit);
        if (std::isfinite(U)) {
            cells[i] = {uncertaintyText(U, options.decimalSeparator), U};
        } else {
            cells[i].text = errorBoxText(EOverflow().what());
            allResults = false;
        }
    }
    return cells;
}

} // namespace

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

CalculatorTexts::CalculatorTexts(const ReadingTexts& given, const ReadingOptions& options, bool pressureGiven,
                                 bool secondIsTemperature)
    : texts(given)
{
    if (options.temperatureUnit == TemperatureUnit::Fahrenheit) {
        texts[0] = dryBulb = celsiusText(given[0], options.decimalSeparator);
        if (secondIsTemperature)
            texts[1] = wetBulb = celsiusText(given[1], options.decimalSeparator);
    }
    if (options.pressureUnit != PressureUnit::kPa && pressureGiven)
        texts[3] = pressure = pressureInKilopascals(given[3], options.pressureUnit, options.decimalSeparator);
}

ExpectedWetBulb expectedWetBulb(const ReadingTexts& given, const ReadingOptions& options, bool fromDewPoint,
                                bool pressureGiven, const ReadingOptions::Station* station,
                                std::string_view wetBulbSurface)
{
    if (!station && options.station)
        station = &*options.station;
    CalculatorTexts converted(given, options, pressureGiven, fromDewPoint);
    ReadingTexts& texts = converted.texts;
    std::string& pressure = converted.pressure;
    std::string& coefficient = converted.coefficient;
    const bool fahrenheit = options.temperatureUnit == TemperatureUnit::Fahrenheit;
    extended::Scope scope;
    const char32_t separator = options.decimalSeparator;
    ExpectedWetBulb expected;
    const auto message = [&](std::string_view text) {
        expected.text = text;
        return expected;
    };
    const auto written = [&](double value) { return std::string(writeNumberText(value, separator).view()); };
    try {
        const auto t = inputValue(texts[0], separator, nullptr);
        if (!t)
            return message(texts::kDryBulbMessage);
        const auto second = inputValue(texts[1], separator, nullptr);
        if (!second)
            return message(fromDewPoint ? texts::kDewPointInputMessage : texts::kRelativeHumidityInputMessage);
        // U from a dew point is the calculator's, whatever becomes of the
        // wet bulb.
        double U = *second;
        if (fromDewPoint) {
            try {
                U = extended::inOwnScope([&] { return RelativeHumidityFromDewPoint(*t, *second); });
            } catch (const Exception& fault) {
                expected.relativeHumidity = errorBoxText(fault.what());
                throw;
            }
            expected.relativeHumidity = written(U);
            expected.relativeHumidityValue = U;
        }
        const std::optional<WetBulbSurface> surface =
            options.wetBulb == WetBulbChoice::FromColumn ? wetBulbSurfaceNamed(wetBulbSurface)
            : options.wetBulb == WetBulbChoice::Ice     ? std::optional(WetBulbSurface::Ice)
                                                        : std::optional(WetBulbSurface::Water);
        if (!surface)
            return message(texts::kWetBulbSurfaceMessage);
        if (station && !pressureGiven) {
            const auto p = stationPressure(*station, texts[0], separator);
            pressure = p ? written(*p) : std::string();
            texts[3] = pressure;
        }
        const auto presetCoefficient = [&](double tw) {
            return extended::inOwnScope([&] { return PsychrometerCoefficient(*options.psychrometer, *surface, tw); });
        };
        const bool fromPreset = options.psychrometer && options.defaultCoefficient;
        if (fromPreset) {
            // The coefficient depends on the wet bulb sought: taken at the
            // root found with the preset's constant part, then once more.
            if (const auto A0 = presetCoefficient(*t)) {
                coefficient = written(*A0);
                texts[2] = coefficient;
            }
        }
        // The calculator's default coefficient is a wet wick's.
        if (*surface == WetBulbSurface::Ice && options.defaultCoefficient && coefficient.empty())
            return message(texts::kNoDefaultCoefficientOverIceMessage);
        const auto A = inputValue(texts[2], separator, nullptr);
        if (!A)
            return message(texts::kCoefficientMessage);
        const auto P = inputValue(texts[3], separator, nullptr);
        if (!P)
            return message(texts::kPressureMessage);
        const auto root = [&](double coefficientValue) {
            return extended::inOwnScope([&] {
                return fromDewPoint ? WetBulbFromDewPoint(*t, *second, coefficientValue, *P, *surface)
                                    : WetBulb(*t, U, coefficientValue, *P, *surface);
            });
        };
        std::optional<double> tw = root(*A);
        double rootCoefficient = *A;
        if (tw && fromPreset)
            if (const auto A1 = presetCoefficient(*tw))
                tw = root(rootCoefficient = *A1);
        if (!tw)
            return message(texts::kNoWetBulbMessage);
        // A wet bulb where the calculator has no U for it (a dry bulb at
        // absolute zero, whose saturation is 0) has the calculator's fault.
        extended::inOwnScope([&] {
            const double Ew = *surface == WetBulbSurface::Ice ? SaturationVapourPressureOverIce(*tw)
                                                              : SaturationVapourPressure(*tw);
            return RelativeHumidity(VapourPressure(*t, *tw, rootCoefficient, *P, Ew), SaturationVapourPressure(*t));
        });
        const double shown = fahrenheit ? FahrenheitFromCelsius(*tw) : *tw;
        expected.text = written(shown);
        expected.result = true;
        expected.value = shown;
        return expected;
    } catch (const Exception& fault) {
        return message(errorBoxText(fault.what()));
    }
}

bool evaluateReading(const ReadingTexts& given, const ReadingOptions& options, CellSink& sink, CommandCache* cache,
                     std::string_view wetBulbSurface, bool pressureGiven, const ReadingOptions::Station* rowStation)
{
    if (options.kind != ReadingKind::Psychrometer) {
        const bool fromDewPoint = options.kind == ReadingKind::ExpectedWetBulbFromDewPoint;
        const ExpectedWetBulb expected =
            expectedWetBulb(given, options, fromDewPoint, pressureGiven, rowStation, wetBulbSurface);
        std::size_t cell = 0;
        if (fromDewPoint) {
            if (expected.relativeHumidityValue)
                sink.value(cell, *expected.relativeHumidityValue);
            if (expected.relativeHumidityValue || expected.relativeHumidity.empty())
                sink.cell(cell++, expected.relativeHumidity);
            else // the calculator's fault
                sink.noResult(cell++, expected.relativeHumidity);
        }
        if (expected.result) {
            sink.value(cell, expected.value);
            sink.cell(cell, expected.text);
        } else {
            sink.noResult(cell, expected.text);
        }
        return expected.result;
    }
    CalculatorTexts converted(given, options, pressureGiven);
    ReadingTexts& texts = converted.texts;
    std::string& pressure = converted.pressure;
    std::string& coefficient = converted.coefficient;
    WetBulbReading wetBulb{WetBulbSurface::Water, options.defaultCoefficient};
    if (options.wetBulb == WetBulbChoice::Ice)
        wetBulb.surface = WetBulbSurface::Ice;
    else if (options.wetBulb == WetBulbChoice::FromColumn)
        wetBulb.surface = wetBulbSurfaceNamed(wetBulbSurface);
    // One state of the floating-point units for all the commands of a reading.
    extended::Scope scope;
    NumberTextCache* numbers = cache ? &cache->texts : nullptr;
    std::optional<double> station;
    if (!rowStation && options.station)
        rowStation = &*options.station;
    if (rowStation) {
        station = stationPressure(*rowStation, texts[0], options.decimalSeparator, numbers);
        if (!pressureGiven) {
            pressure = station ? std::string(writeNumberText(*station, options.decimalSeparator).view()) : std::string();
            texts[3] = pressure;
        }
    }
    if (options.psychrometer && options.defaultCoefficient && wetBulb.surface) {
        if (auto A = psychrometerCoefficientText(*options.psychrometer, *wetBulb.surface, texts[1],
                                                 options.decimalSeparator, numbers)) {
            coefficient = std::move(*A);
            texts[2] = coefficient;
            wetBulb.defaultCoefficient = false;
        }
    }
    const bool told = sink.wantsPlausibility(), judged = options.check || told;
    ReadingFields fields(texts, options.decimalSeparator, sink, judged, options.temperatureUnit);
    CalculatorCommands commands(fields, cache, wetBulb);
    std::size_t cell = 0;
    // Each cell's result, where it has one, for the uncertainties alone.
    std::vector<std::optional<ResultField>> resulted;
    forEachCell(options, [&](ResultField field, std::optional<WetBulbSurface> surface) {
        // Of a wet-bulb saturation cell for each surface, the one for the
        // surface not used stays empty; a record that says neither has its
        // message in both.
        if (surface && wetBulb.surface && *surface != *wetBulb.surface) {
            sink.cell(cell++, {});
            if (options.uncertainty)
                resulted.emplace_back();
            return;
        }
        fields.startCommand(cell++);
        try {
            (commands.*factsOf(field).command)();
        } catch (const Exception& fault) {
            fields.stopped(errorBoxText(fault.what()));
        }
        if (options.uncertainty)
            resulted.push_back(fields.resulted() ? std::optional(field) : std::nullopt);
    });
    bool allResults = fields.allResults();
    if (options.uncertainty)
        for (const UncertaintyCell& u : uncertaintyCells(texts, options, wetBulb.surface, resulted, cache, allResults)) {
            if (u.value)
                sink.value(cell, *u.value);
            sink.cell(cell++, u.text);
        }
    if (judged) {
        const unsigned codes =
            plausibilityCodes(texts, fields, commands, options.decimalSeparator, numbers, pressureGiven ? station : std::nullopt);
        if (options.check)
            sink.cell(cell, plausibilityText(codes));
        if (told)
            sink.plausibility(codes);
    }
    return allResults;
}

} // namespace humidity::readings
