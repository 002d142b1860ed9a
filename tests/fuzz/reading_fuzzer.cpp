// Fuzzes the command-line tool's reading against the window: the four texts
// of a reading, run through all the commands one after another (the moisture
// quantities too, over water or ice), must give in every cell what that
// command gives clicked alone on a fresh window, so nothing one command
// leaves behind (a floating-point flag, a remembered value) reaches the next.
// The wet bulb to expect and the uncertainties in °F run on the same texts.

#include "../clicked_alone.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace humidity;
using namespace humidity::readings;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the separator, the wet bulb's surface and
    // whether the coefficient is the default; the rest is four texts
    // separated by TAB, the defaults standing in for those missing.
    ReadingOptions options;
    options.decimalSeparator = data[0] & 1 ? U',' : U'.';
    options.dewPoint = true;
    for (const ResultFacts& result : kResults) // every quantity after the dew point
        if (!result.quantity.empty() && result.field != ResultField::DewPoint)
            options.quantities.push_back(result.field);
    options.wetBulb = data[0] & 2 ? WetBulbChoice::Ice : WetBulbChoice::Water;
    options.defaultCoefficient = (data[0] & 4) != 0;
    const WetBulbReading wetBulb{data[0] & 2 ? WetBulbSurface::Ice : WetBulbSurface::Water, options.defaultCoefficient};
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string coefficient = defaultCoefficient(options.decimalSeparator);
    ReadingTexts texts = {"22", "16", coefficient, kDefaultPressure};
    std::size_t start = 0;
    for (std::size_t i = 0; i < texts.size() && start <= input.size(); ++i) {
        const std::size_t tab = std::min(input.find('\t', start), input.size());
        texts[i] = input.substr(start, tab - start);
        start = tab + 1;
    }
    CollectedCells cells;
    evaluateReading(texts, options, cells);
    for (std::size_t cell = 0; cell < kResultFieldCount; ++cell) {
        const std::string alone = clickedAlone(texts, cell, options.decimalSeparator, wetBulb);
        if (cells.texts[cell] != alone) {
            std::fprintf(stderr, "cell %zu: \"%s\" in the reading, \"%s\" clicked alone\n", cell,
                         cells.texts[cell].c_str(), alone.c_str());
            std::abort();
        }
    }

    // The same texts for the wet bulb to expect, from U and from a dew
    // point, and through the uncertainties in °F: each runs to its end under
    // the sanitizers, and a wet bulb found is a number the calculator reads.
    for (const bool fromDewPoint : {false, true}) {
        const ExpectedWetBulb expected = expectedWetBulb(texts, options, fromDewPoint);
        if (expected.result && !readNumberText(expected.text, options.decimalSeparator).isNumber()) {
            std::fprintf(stderr, "wet bulb to expect \"%s\" is no number\n", expected.text.c_str());
            std::abort();
        }
    }
    options.uncertainty = PerInput{0.1, 0.1, 0.005, 0.2};
    options.temperatureUnit = TemperatureUnit::Fahrenheit;
    struct : CellSink {
        void cell(std::size_t, std::string_view) override {}
    } ignored;
    evaluateReading(texts, options, ignored);
    return 0;
}
