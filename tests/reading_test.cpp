// A reading of the command-line tool runs the five commands and the dew point
// one after another on the same texts; each cell must be what the same
// button gives when it is clicked alone on a fresh window. Edge texts are
// where one command could leave something behind for the next: a text read
// beyond the extended range, a number beyond a double, subnormals.

#include "clicked_alone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace humidity::cli {
namespace {

std::vector<std::string> edgeTexts()
{
    std::vector<std::string> texts = {
        "22", "16", "-0", "0", "-273.15", "-273.16", "-250", "",
        // Beyond the extended range: not numbers.
        "1.19e4932", "2e4932", "1e4933", "9e4999", "-2e4932",
        // Within it but beyond a double: overflow when rounded.
        "1e400", "-1e400", "1e309", "1.18e4932",
        // Below a double's normal range, and below the extended range.
        "4.9e-324", "2.5e-308", "1e-320", "1e-5000", "1e-4950",
        // Exponents of four and five digits, leading zeros, none.
        "1e04999", "1e4999", "0e4999", "1e5000", "1e", "1e-",
        // Long mantissas, and one the double rounding decides.
        "123456789012345678901234567890.123456789", "0.1000000000000000055511151231257827",
        "9007199254740993.0000000001"};
    texts.push_back(std::string(5000, '9'));
    texts.push_back("0." + std::string(5000, '0') + "1");
    return texts;
}

TEST(Reading, EveryCellIsWhatItsButtonGivesClickedAlone)
{
    const std::vector<std::string> edges = edgeTexts();
    ReadingOptions options;
    options.dewPoint = true;
    const auto compare = [&](const ReadingTexts& texts) {
        CollectedCells cells;
        evaluateReading(texts, options, cells);
        for (std::size_t cell = 0; cell < kMostCells; ++cell)
            ASSERT_EQ(cells.texts[cell], clickedAlone(texts, cell, options.decimalSeparator))
                << "cell " << cell << " of " << texts[0].substr(0, 40) << " | " << texts[1].substr(0, 40) << " | "
                << texts[2].substr(0, 40) << " | " << texts[3].substr(0, 40);
    };
    for (const std::string& first : edges)
        for (const std::string& second : edges) {
            compare({first, second, "0.662", "100"});
            compare({"22", "16", first, second});
        }
}

} // namespace
} // namespace humidity::cli
