#include "readings/table.h"

#include "numeric/extended/faults.h"

#include "readings/csv.h"
#include "readings/reading.h"
#include "numeric/number_text.h"
#include "calculator/commands.h"
#include "calculator/texts.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <iterator>
#include <memory>

namespace humidity::readings {

namespace {

constexpr std::size_t kLargestTable = 1'000'000; // cells

struct Decimal {
    long long scaled = 0;
    int decimals = 0;
};

std::optional<Decimal> parseDecimal(std::string_view text)
{
    Decimal d;
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    const std::size_t point = text.find('.');
    std::string digits(text.substr(0, point));
    if (point != std::string_view::npos) {
        digits += text.substr(point + 1);
        d.decimals = static_cast<int>(text.size() - point - 1);
    }
    if (digits.size() > 15 || !isDecimalDigits(digits))
        return std::nullopt;
    std::from_chars(digits.data(), digits.data() + digits.size(), d.scaled);
    if (negative)
        d.scaled = -d.scaled;
    return d;
}

// Scaled from `from` to `to` decimals, or nullopt past the range of long long.
std::optional<long long> rescale(long long scaled, int from, int to)
{
    for (; from < to; ++from)
        if (__builtin_mul_overflow(scaled, 10, &scaled))
            return std::nullopt;
    return scaled;
}

class CellCapture final : public CellSink {
public:
    std::string texts[kMostCells];
    void cell(std::size_t index, std::string_view text) override { texts[index] = text; }
};

// The table's title for its quantity, with the decimals its cells have
// unless told otherwise.
struct QuantityTitle {
    ResultField quantity;
    const char* title;
    int decimals;
};
constexpr QuantityTitle kQuantityTitles[] = {
    {ResultField::RelativeHumidity, "相对湿度 U（%）", 0},
    {ResultField::VapourPressure, "水汽压 e（KPa）", 3},
    {ResultField::DewPoint, "露点 Td（℃）", 1},
    {ResultField::FrostPoint, "霜点 Tf（℃）", 1},
    {ResultField::MixingRatio, "混合比 r（g/kg）", 2},
    {ResultField::SpecificHumidity, "比湿 q（g/kg）", 2},
    {ResultField::AbsoluteHumidity, "绝对湿度 ρv（g/m³）", 2},
    {ResultField::RelativeHumidityOverIce, "冰面相对湿度 Ui（%）", 0},
};

const QuantityTitle& titleOf(ResultField quantity)
{
    return *std::find_if(std::begin(kQuantityTitles), std::end(kQuantityTitles),
                         [quantity](const QuantityTitle& title) { return title.quantity == quantity; });
}

} // namespace

bool isDecimalDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::optional<DecimalRange> DecimalRange::parse(std::string_view text)
{
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    const auto from = parseDecimal(text.substr(0, first));
    const auto to = parseDecimal(text.substr(first + 1, second - first - 1));
    const auto step = parseDecimal(text.substr(second + 1));
    if (!from || !to || !step)
        return std::nullopt;
    DecimalRange range;
    range.decimals_ = std::max({from->decimals, to->decimals, step->decimals});
    const auto start = rescale(from->scaled, from->decimals, range.decimals_);
    const auto last = rescale(to->scaled, to->decimals, range.decimals_);
    const auto stride = rescale(step->scaled, step->decimals, range.decimals_);
    long long span = 0;
    if (!start || !last || !stride || *stride <= 0 || *last < *start || __builtin_sub_overflow(*last, *start, &span))
        return std::nullopt;
    range.from_ = *start;
    range.step_ = *stride;
    range.count_ = static_cast<std::size_t>(span / range.step_) + 1;
    if (range.count_ > kLargestTable)
        return std::nullopt;
    return range;
}

std::optional<long long> DecimalRange::scaled(std::size_t i, int decimals) const
{
    // Within the range, so from + i × step lies between from and to.
    return rescale(from_ + static_cast<long long>(i) * step_, decimals_, decimals);
}

std::string decimalText(long long scaled, int decimals)
{
    std::string digits = std::to_string(scaled < 0 ? -scaled : scaled);
    if (decimals > 0) {
        if (static_cast<int>(digits.size()) <= decimals)
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    }
    return (scaled < 0 ? "-" : "") + digits;
}

std::optional<std::string> humidityTable(const TableOptions& options)
{
    const QuantityTitle& quantity = titleOf(options.quantity);
    const int digits = options.digits.value_or(quantity.decimals);
    const int decimals = std::max(options.dry.decimals(), options.depression.decimals());
    const std::string separator = utf8(options.decimalSeparator);
    auto local = [&](std::string text) {
        if (const std::size_t point = text.find('.'); point != std::string::npos)
            text.replace(point, 1, separator);
        return text;
    };
    auto rangeText = [&](const DecimalRange& range, std::size_t i) {
        return local(decimalText(*range.scaled(i, range.decimals()), range.decimals()));
    };

    // Every dry and wet bulb in the table's common decimals, where they fit.
    std::vector<long long> dry, depression;
    for (std::size_t r = 0; r < options.dry.size(); ++r)
        if (const auto t = options.dry.scaled(r, decimals))
            dry.push_back(*t);
    for (std::size_t c = 0; c < options.depression.size(); ++c)
        if (const auto d = options.depression.scaled(c, decimals))
            depression.push_back(*d);
    long long wet = 0;
    if (dry.size() != options.dry.size() || depression.size() != options.depression.size() ||
        __builtin_sub_overflow(dry.front(), depression.back(), &wet) ||
        __builtin_sub_overflow(dry.back(), depression.front(), &wet))
        return std::nullopt;

    // The cells: the calculator's own result texts, rounded for print.
    // The relative humidity and the vapour pressure are results of their
    // own; a moisture quantity is the cell after them.
    const bool result =
        options.quantity == ResultField::RelativeHumidity || options.quantity == ResultField::VapourPressure;
    const std::size_t quantityCell = result ? static_cast<std::size_t>(options.quantity) : kMostCells - 1;
    ReadingOptions reading;
    if (!result)
        reading.quantities = {options.quantity};
    reading.pressureUnit = options.pressureUnit;
    if (options.wetBulb == WetBulbSurface::Ice)
        reading.wetBulb = WetBulbChoice::Ice;
    // Every row repeats its dry bulb and most wet bulbs recur across rows.
    const auto cache = std::make_unique<CommandCache>();
    std::vector<std::vector<std::string>> rows;
    for (std::size_t r = 0; r < dry.size(); ++r) {
        std::vector<std::string>& row = rows.emplace_back();
        const std::string dryText = decimalText(dry[r], decimals);
        row.push_back(rangeText(options.dry, r));
        for (const long long d : depression) {
            const std::string wetText = decimalText(dry[r] - d, decimals);
            CellCapture cells;
            evaluateReading({dryText, wetText, options.coefficient, options.pressure}, reading, cells, cache.get());
            const NumberTextReading e = readNumberText(cells.texts[3], U'.');
            const NumberTextReading value = readNumberText(cells.texts[quantityCell], U'.');
            std::string cell;
            if (e.isNumber() && !shownNotPositive(cells.texts[3]) && value.isNumber()) {
                // The shown text's value as a double: printf writes a
                // double's exact value rounded alike with every C library.
                const double shown = extended::roundToDouble(extended::Extended(value.value));
                cell.resize(static_cast<std::size_t>(std::snprintf(nullptr, 0, "%.*f", digits, shown)) + 1);
                cell.resize(static_cast<std::size_t>(std::snprintf(cell.data(), cell.size(), "%.*f", digits, shown)));
                cell = local(cell);
            }
            row.push_back(cell);
        }
    }
    std::vector<std::string> heading{"t \\ t-tw"};
    for (std::size_t c = 0; c < depression.size(); ++c)
        heading.push_back(rangeText(options.depression, c));
    const char* unit = options.pressureUnit == PressureUnit::hPa ? "hPa"
                       : options.pressureUnit == PressureUnit::Pa ? "Pa"
                                                                  : "KPa";
    std::vector<std::string> title = {quantity.title, "干湿系数 A = " + local(options.coefficient) + " ×10-3 ℃-1",
                                      "大气压 P = " + local(options.pressure) + " " + unit};
    if (options.wetBulb == WetBulbSurface::Ice)
        title.push_back(std::string(texts::kIceBulbTitle));

    std::string out;
    if (options.csv) {
        // A comma separator inside numbers calls for semicolons between them.
        const char delimiter = options.decimalSeparator == U',' ? ';' : ',';
        auto csvLine = [&](const std::vector<std::string>& cells) {
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (i > 0)
                    out += delimiter;
                appendCsvField(out, cells[i], delimiter);
            }
            out += '\n';
        };
        csvLine(title);
        csvLine(heading);
        for (const auto& row : rows)
            csvLine(row);
        return out;
    }

    for (std::size_t i = 0; i < title.size(); ++i)
        out += (i ? "，" : "") + title[i];
    out += "\n";
    out += "行：干球温度 t（℃）；列：干湿球温差 t-tw（℃）\n\n";
    // Each column as wide as its widest cell, one space apart, so that a
    // table of whole percent fits a printed page.
    std::vector<std::size_t> widths(heading.size());
    for (std::size_t i = 0; i < heading.size(); ++i)
        widths[i] = heading[i].size();
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], row[i].size());
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            out += std::string(widths[i] + (i ? 1 : 0) - cells[i].size(), ' ') + cells[i];
        out += '\n';
    };
    line(heading);
    for (const auto& row : rows)
        line(row);
    return out;
}

} // namespace humidity::readings
