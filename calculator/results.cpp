#include "calculator/results.h"

namespace humidity {

namespace {

constexpr ResultField kDefaultTableQuantity = ResultField::RelativeHumidity;

} // namespace

std::optional<ResultField> quantityNamed(std::string_view name)
{
    for (const ResultFacts& result : kResults)
        if (!result.quantity.empty() && result.quantity == name)
            return result.field;
    return std::nullopt;
}

std::vector<std::string> tableQuantityNames()
{
    std::vector<std::string> names{std::string(factsOf(kDefaultTableQuantity).symbol)};
    for (const ResultFacts& result : kResults)
        if (!result.symbol.empty() && result.field != kDefaultTableQuantity)
            names.emplace_back(result.symbol);
    for (const ResultFacts& result : kResults)
        if (!result.quantity.empty() && !result.title.empty())
            names.emplace_back(result.quantity);
    return names;
}

std::optional<ResultField> tableQuantityNamed(std::string_view name)
{
    for (const ResultFacts& result : kResults)
        if (!result.title.empty() && !name.empty() && (name == result.symbol || name == result.quantity))
            return result.field;
    return std::nullopt;
}

std::string quantityHelp()
{
    constexpr std::size_t kNameColumn = 19, kTextColumn = 38, kWidest = 77; // characters
    const auto characters = [](std::string_view text) {
        std::size_t count = 0;
        for (const char c : text)
            count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return count;
    };
    std::string help;
    for (const ResultFacts& result : kResults) {
        if (result.quantity.empty())
            continue;
        std::string line = std::string(kNameColumn, ' ') + std::string(result.quantity);
        // A name too long for its column has the rest on a line of its own.
        if (characters(line) + 1 > kTextColumn) {
            help += line + "\n";
            line.clear();
        }
        line.append(kTextColumn - characters(line), ' ');
        line += std::string(result.column) + ":";
        std::string_view rest = result.description;
        while (!rest.empty()) {
            const std::size_t space = rest.find(' ');
            const std::string_view word = rest.substr(0, space);
            if (characters(line) + 1 + characters(word) > kWidest) {
                help += line + "\n";
                line = std::string(kTextColumn - 1, ' ');
            }
            (line += ' ') += word;
            rest.remove_prefix(space == std::string_view::npos ? rest.size() : space + 1);
        }
        help += line + "\n";
    }
    return help;
}

} // namespace humidity
