#pragma once

#include "ui/texts.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace humidity {
struct CommandCache;
class CalculatorCommands;
}

namespace humidity::readings {

// The five results in button order, and the dew point where asked for.
inline constexpr std::size_t kMostCells = 6;

// Each cell's name: the button's caption and, for the two saturation
// buttons, which bulb it is for; then the dew point.
extern const std::array<std::string_view, kMostCells> kCellLabels;

// The command behind each cell.
using CellCommand = void (CalculatorCommands::*)();
extern const std::array<CellCommand, kMostCells> kCellCommands;

// The four field texts of one reading, in window order: dry bulb, wet bulb,
// coefficient, pressure.
using ReadingTexts = std::array<std::string_view, 4>;

// The unit the pressure texts are in; the calculator works in kPa.
enum class PressureUnit { kPa, hPa, Pa };

// The name of the column that flags implausible readings, and its codes.
inline constexpr std::string_view kCheckColumn = "check";

struct ReadingOptions {
    char32_t decimalSeparator = U'.';
    bool dewPoint = false;
    PressureUnit pressureUnit = PressureUnit::kPa;
    bool check = false; // a last cell of plausibility codes

    // The five results, the dew point if asked for, then the check.
    std::size_t cellCount() const { return kMostCells - 1 + dewPoint + check; }
};

// The calculator's default coefficient written with the given separator, so
// that it reads where numbers around it use a comma.
std::string defaultCoefficient(char32_t decimalSeparator);
inline constexpr std::string_view kDefaultPressure = texts::kDefaultPressure;

// The pressure text in kPa: the decimal separator moved left by one place
// for hPa and three for Pa, which is exact, so a pressure typed in hPa gives
// to the bit what the same pressure typed in kPa does. A text that is not a
// number is returned as it is, for the calculator's message.
std::string pressureInKilopascals(std::string_view text, PressureUnit unit, char32_t decimalSeparator);

class CellSink {
public:
    virtual ~CellSink() = default;
    // A cell's text: the result the button writes, or else the message or the
    // error-box text the window shows instead.
    virtual void cell(std::size_t index, std::string_view text) = 0;
};

// A cache for one block of readings, taken from those that blocks before it
// gave back, so a block starts knowing the texts and temperatures that came
// before instead of learning them again.
class PooledCommandCache {
public:
    PooledCommandCache();
    ~PooledCommandCache();
    PooledCommandCache(const PooledCommandCache&) = delete;
    PooledCommandCache& operator=(const PooledCommandCache&) = delete;
    CommandCache* get() const { return cache_.get(); }

private:
    std::unique_ptr<CommandCache> cache_;
};

// Runs the five commands on one reading, as a user clicking the five buttons
// in turn would, then the dew point if asked for, and passes each cell to the
// sink in that order, then the check: empty for a plausible reading, else
// space-separated codes (wet_above_dry, vapour_pressure_not_positive,
// humidity_above_100, pressure_out_of_range outside 30 to 110 kPa,
// temperature_out_of_range outside -80 to 60 °C) that flag, never change,
// what the calculator gives. Returns whether every cell is a result. A cache kept
// across readings spares work that readings repeat.
bool evaluateReading(const ReadingTexts& texts, const ReadingOptions& options, CellSink& sink,
                     CommandCache* cache = nullptr);

} // namespace humidity::readings
