#pragma once

#include <array>
#include <string_view>

namespace humidity {
struct CommandCache;
}

namespace humidity::cli {

// The five results in button order, and the dew point where asked for.
inline constexpr std::size_t kMostCells = 6;

// Each cell's name: the button's caption and, for the two saturation
// buttons, which bulb it is for; then the dew point.
extern const std::array<std::string_view, kMostCells> kCellLabels;

// The four field texts of one reading, in window order: dry bulb, wet bulb,
// coefficient, pressure.
using ReadingTexts = std::array<std::string_view, 4>;

struct ReadingOptions {
    char32_t decimalSeparator = U'.';
    bool dewPoint = false;

    std::size_t cellCount() const { return dewPoint ? kMostCells : kMostCells - 1; }
};

class CellSink {
public:
    virtual ~CellSink() = default;
    // A cell's text: the result the button writes, or else the message or the
    // error-box text the window shows instead.
    virtual void cell(std::size_t index, std::string_view text) = 0;
};

// Runs the five commands on one reading, as a user clicking the five buttons
// in turn would, then the dew point if asked for, and passes each cell to the
// sink in that order. Returns whether every cell is a result. A cache kept
// across readings spares work that readings repeat.
bool evaluateReading(const ReadingTexts& texts, const ReadingOptions& options, CellSink& sink,
                     CommandCache* cache = nullptr);

} // namespace humidity::cli
