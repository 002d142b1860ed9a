#include "readings/reading.h"

#include "readings/detail/names.h"

#include "numeric/exceptions.h"
#include "numeric/extended/faults.h"
#include "calculator/commands.h"
#include "calculator/texts.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>
#include <string>

namespace humidity::readings {

namespace {

constexpr ResultColumn kWetBulbOverWater = {texts::kResultNames[1], kWetBulbOverWaterColumn};
constexpr ResultColumn kWetBulbOverIce = {texts::kWetBulbSaturationOverIceName, kWetBulbOverIceColumn};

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

std::vector<ResultColumn> resultColumns(const ReadingOptions& options)
{
    std::vector<ResultColumn> columns;
    forEachCell(options, [&](ResultField field, std::optional<WetBulbSurface> surface) {
        const auto i = static_cast<std::size_t>(field);
        if (surface)
            columns.push_back(*surface == WetBulbSurface::Ice ? kWetBulbOverIce : kWetBulbOverWater);
        else if (field == ResultField::WetBulbSaturation && options.wetBulb == WetBulbChoice::Ice)
            columns.push_back(kWetBulbOverIce);
        else
            columns.push_back({kResults[i].label, kResults[i].column});
    });
    return columns;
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
    ReadingFields(const ReadingTexts& texts, char32_t separator, CellSink& sink, bool checking)
        : texts_(texts), separator_(separator), sink_(sink), checking_(checking)
    {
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
    }
    // What e and U as written show, for the check.
    bool vapourPressureNotPositive = false, humidityAbove100 = false;
    void showMessage(std::string_view message) override { stopped(message); }
    char32_t decimalSeparator() const override { return separator_; }

    void startCommand(std::size_t index) { current_ = index; }
    void stopped(std::string_view text)
    {
        sink_.cell(current_, text);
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
    std::size_t current_ = 0;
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

std::string pressureInKilopascals(std::string_view text, PressureUnit unit, char32_t decimalSeparator)
{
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

std::string plausibilityCodes(const ReadingTexts& texts, const ReadingFields& fields, char32_t separator,
                              NumberTextCache* numbers)
{
    const auto value = [&](std::string_view text) -> std::optional<extended::Extended> {
        const NumberTextReading reading = numbers ? numbers->read(text, separator) : readNumberText(text, separator);
        return reading.isNumber() ? std::optional(extended::Extended(reading.value)) : std::nullopt;
    };
    const auto t = value(texts[0]), tw = value(texts[1]), P = value(texts[3]);
    std::string codes;
    const auto flag = [&](bool raised, std::string_view code) {
        if (raised)
            (codes += codes.empty() ? "" : " ") += code;
    };
    const auto outside = [](std::optional<extended::Extended> v, int low, int high) {
        return v && (*v < extended::Extended(low) || *v > extended::Extended(high));
    };
    flag(t && tw && *tw > *t, "wet_above_dry");
    flag(fields.vapourPressureNotPositive, "vapour_pressure_not_positive");
    flag(fields.humidityAbove100, "humidity_above_100");
    flag(outside(P, 30, 110), "pressure_out_of_range");
    flag(outside(t, -80, 60) || outside(tw, -80, 60), "temperature_out_of_range");
    return codes;
}

} // namespace

bool evaluateReading(const ReadingTexts& given, const ReadingOptions& options, CellSink& sink, CommandCache* cache,
                     std::string_view wetBulbSurface)
{
    std::string pressure;
    ReadingTexts texts = given;
    if (options.pressureUnit != PressureUnit::kPa) {
        pressure = pressureInKilopascals(given[3], options.pressureUnit, options.decimalSeparator);
        texts[3] = pressure;
    }
    WetBulbReading wetBulb{WetBulbSurface::Water, options.defaultCoefficient};
    if (options.wetBulb == WetBulbChoice::Ice)
        wetBulb.surface = WetBulbSurface::Ice;
    else if (options.wetBulb == WetBulbChoice::FromColumn)
        wetBulb.surface = wetBulbSurfaceNamed(wetBulbSurface);
    // One state of the floating-point units for all the commands of a reading.
    extended::Scope scope;
    ReadingFields fields(texts, options.decimalSeparator, sink, options.check);
    CalculatorCommands commands(fields, cache, wetBulb);
    std::size_t cell = 0;
    forEachCell(options, [&](ResultField field, std::optional<WetBulbSurface> surface) {
        // Of a wet-bulb saturation cell for each surface, the one for the
        // surface not used stays empty; a record that says neither has its
        // message in both.
        if (surface && wetBulb.surface && *surface != *wetBulb.surface) {
            sink.cell(cell++, {});
            return;
        }
        fields.startCommand(cell++);
        try {
            (commands.*factsOf(field).command)();
        } catch (const Exception& fault) {
            fields.stopped(errorBoxText(fault.what()));
        }
    });
    if (options.check)
        sink.cell(cell, plausibilityCodes(texts, fields, options.decimalSeparator, cache ? &cache->texts : nullptr));
    return fields.allResults();
}

} // namespace humidity::readings
