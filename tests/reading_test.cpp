// A reading of the command-line tool runs the five commands and the dew point
// one after another on the same texts; each cell must be what the same
// button gives when it is clicked alone on a fresh window. Edge texts are
// where one command could leave something behind for the next: a text read
// beyond the extended range, a number beyond a double, subnormals.

#include "clicked_alone.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace humidity::readings {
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
} // namespace humidity::readings

namespace humidity::readings {
namespace {

// The check judges e and U by their texts without reading them back; it
// must flag exactly the texts whose numbers are at or below 0 and above 100.
TEST(Reading, TheCheckFlagsWhatTheResultTextsShow)
{
    ReadingOptions options;
    options.check = true;
    std::vector<std::array<std::string, 2>> bulbs = {
        {"22", "22"}, {"22", "22.0000000001"}, {"22", "22.00000000000001"}, {"-190", "0"}, {"-100", "0"},
        {"22", "21.9999999999"}, {"45", "0"}, {"0", "0"}, {"-250", "-250"}, {"100", "99.99"}};
    std::uint64_t state = 12345;
    for (int i = 0; i < 3000; ++i) { // bulbs a few tenths apart, around saturation
        state = state * 6364136223846793005u + 1442695040888963407u;
        const int t = static_cast<int>(state >> 40) % 600 - 200, d = static_cast<int>(state >> 20) % 21 - 5;
        bulbs.push_back({std::to_string(t / 10.0), std::to_string((t - d) / 10.0)});
    }
    const auto shows = [](const std::string& text, bool (*holds)(double)) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        return !text.empty() && end == text.c_str() + text.size() && holds(value);
    };
    for (const auto& [t, tw] : bulbs) {
        CollectedCells cells;
        evaluateReading({t, tw, "0.662", "100"}, options, cells);
        const std::string& check = cells.texts[5];
        EXPECT_EQ(check.find("vapour_pressure_not_positive") != std::string::npos,
                  shows(cells.texts[3], [](double e) { return e <= 0; }))
            << t << " " << tw << ": e " << cells.texts[3];
        EXPECT_EQ(check.find("humidity_above_100") != std::string::npos,
                  shows(cells.texts[4], [](double U) { return U > 100; }))
            << t << " " << tw << ": U " << cells.texts[4];
    }
}

} // namespace
} // namespace humidity::readings
