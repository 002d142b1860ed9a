#include "table.h"

#include "csv.h"
#include "reading.h"
#include "platform/number_text.h"
#include "ui/commands.h"
#include "ui/texts.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>

namespace humidity::cli {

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

long long rescale(long long scaled, int from, int to)
{
    for (; from < to; ++from)
        scaled *= 10;
    return scaled;
}

class CellCapture final : public CellSink {
public:
    std::string texts[kMostCells];
    void cell(std::size_t index, std::string_view text) override { texts[index] = text; }
};

const char* quantityName(char quantity)
{
    switch (quantity) {
    case 'e':
        return "水汽压 e（KPa）";
    case 'd':
        return "露点 Td（℃）";
    default:
        return "相对湿度 U（%）";
    }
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
    range.from_ = rescale(from->scaled, from->decimals, range.decimals_);
    const long long last = rescale(to->scaled, to->decimals, range.decimals_);
    range.step_ = rescale(step->scaled, step->decimals, range.decimals_);
    if (range.step_ <= 0 || last < range.from_)
        return std::nullopt;
    range.count_ = static_cast<std::size_t>((last - range.from_) / range.step_) + 1;
    if (range.count_ > kLargestTable)
        return std::nullopt;
    return range;
}

long long DecimalRange::scaled(std::size_t i, int decimals) const
{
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

std::string humidityTable(const TableOptions& options)
{
    const int digits = options.digits.value_or(options.quantity == 'U' ? 0 : options.quantity == 'e' ? 3 : 1);
    const int decimals = std::max(options.dry.decimals(), options.depression.decimals());
    const std::string separator = utf8(options.decimalSeparator);
    auto local = [&](std::string text) {
        if (const std::size_t point = text.find('.'); point != std::string::npos)
            text.replace(point, 1, separator);
        return text;
    };

    // The cells: the calculator's own result texts, rounded for print.
    const std::size_t quantityCell = options.quantity == 'U' ? 4 : options.quantity == 'e' ? 3 : 5;
    const ReadingOptions reading{U'.', options.quantity == 'd'};
    // Every row repeats its dry bulb and most wet bulbs recur across rows.
    const auto cache = std::make_unique<CommandCache>();
    std::vector<std::vector<std::string>> rows;
    for (std::size_t r = 0; r < options.dry.size(); ++r) {
        std::vector<std::string>& row = rows.emplace_back();
        const long long t = options.dry.scaled(r, decimals);
        const std::string dry = decimalText(t, decimals);
        row.push_back(local(decimalText(options.dry.scaled(r, options.dry.decimals()), options.dry.decimals())));
        for (std::size_t c = 0; c < options.depression.size(); ++c) {
            const std::string wet = decimalText(t - options.depression.scaled(c, decimals), decimals);
            CellCapture cells;
            evaluateReading({dry, wet, options.coefficient, options.pressure}, reading, cells, cache.get());
            const NumberTextReading e = readNumberText(cells.texts[3], U'.');
            const NumberTextReading value = readNumberText(cells.texts[quantityCell], U'.');
            std::string cell;
            if (e.isNumber() && e.value > 0 && value.isNumber()) {
                char text[64];
                std::snprintf(text, sizeof text, "%.*Lf", digits, value.value);
                cell = local(text);
            }
            row.push_back(cell);
        }
    }
    std::vector<std::string> heading{"t \\ t-tw"};
    for (std::size_t c = 0; c < options.depression.size(); ++c)
        heading.push_back(local(decimalText(options.depression.scaled(c, options.depression.decimals()),
                                            options.depression.decimals())));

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
        csvLine(heading);
        for (const auto& row : rows)
            csvLine(row);
        return out;
    }

    out += std::string(quantityName(options.quantity)) + "，干湿系数 A = " + local(options.coefficient) +
           " ×10-3 ℃-1，大气压 P = " + local(options.pressure) + " KPa\n";
    out += "行：干球温度 t（℃）；列：干湿球温差 t-tw（℃）\n\n";
    std::size_t width = 0;
    for (const auto& cell : heading)
        width = std::max(width, cell.size());
    for (const auto& row : rows)
        for (const auto& cell : row)
            width = std::max(width, cell.size());
    auto line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i)
            out += std::string(width + (i ? 2 : 0) - cells[i].size(), ' ') + cells[i];
        out += '\n';
    };
    line(heading);
    for (const auto& row : rows)
        line(row);
    return out;
}

} // namespace humidity::cli
