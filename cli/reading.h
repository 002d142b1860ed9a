#pragma once

#include <array>
#include <string_view>

namespace humidity {
struct CommandCache;
}

namespace humidity::cli {

inline constexpr std::size_t kCellCount = 5;

// The four field texts of one reading, in window order: dry bulb, wet bulb,
// coefficient, pressure.
using ReadingTexts = std::array<std::string_view, 4>;

class CellSink {
public:
    virtual ~CellSink() = default;
    // A cell's text: the result the button writes, or else the message or the
    // error-box text the window shows instead.
    virtual void cell(std::size_t index, std::string_view text) = 0;
};

// Runs the five commands on one reading, as a user clicking the five buttons
// in turn would, and passes each cell to the sink in button order. Returns
// whether every cell is a result. A cache kept across readings spares work
// that readings repeat.
bool evaluateReading(const ReadingTexts& texts, char32_t decimalSeparator, CellSink& sink,
                     CommandCache* cache = nullptr);

} // namespace humidity::cli
