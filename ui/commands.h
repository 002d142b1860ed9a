#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "platform/number_text.h"
#include "psychrometrics/saturation_cache.h"

namespace humidity {

// The calculator's inputs, in the order of the window's fields.
enum class InputField { DryBulb, WetBulb, Coefficient, Pressure };
// The window's five result fields, and the dew point, which only the
// command-line tool shows.
enum class ResultField { DryBulbSaturation, WetBulbSaturation, BulbDifference, VapourPressure, RelativeHumidity, DewPoint };

// Whatever holds the calculator's field texts: the window, a line of a batch
// file, a test. The commands read inputs, replace result texts and show
// messages only through it.
class CalculatorFields {
public:
    virtual ~CalculatorFields() = default;
    virtual std::string_view text(InputField field) = 0;
    virtual void setText(ResultField field, std::string_view text) = 0;
    virtual void showMessage(std::string_view message) = 0;
    virtual char32_t decimalSeparator() const = 0;
};

// What the commands can keep from one set of inputs to the next, where many
// sets are calculated in a row; the results are the same without it.
struct CommandCache {
    NumberTextCache texts;
    NumberTextWriteCache results;
    SaturationVapourPressureCache saturation;
};

// One set of input texts, as the five commands see them. Each input is read
// and converted at most once and each saturation vapour pressure computed at
// most once, so running all five commands on one set costs two evaluations,
// while each command still reads and fails exactly as it would alone.
//
// A floating-point fault leaves a command as EInvalidOp, EZeroDivide or
// EOverflow before it writes its result; the caller reports it.
class CalculatorCommands {
public:
    // A cache shared by many sets of inputs spares converting texts and
    // evaluating saturation vapour pressures seen before.
    explicit CalculatorCommands(CalculatorFields& fields, CommandCache* cache = nullptr)
        : fields_(fields), cache_(cache)
    {
    }

    // What the window's five buttons run, in button order, and the dew
    // point, which the command-line tool adds.
    void dryBulbSaturationCommand();  // E(t)
    void wetBulbSaturationCommand();  // E(tw)
    void bulbDifferenceCommand();     // t − tw; reads the wet bulb first
    void vapourPressureCommand();     // e
    void relativeHumidityCommand();   // U
    // The dew point for the vapour pressure e: it reads and fails as the
    // vapour pressure does, and shows a message where e has no dew point.
    void dewPointCommand();

private:
    // A value computed once per set of inputs, or the fault computing it
    // raised, raised again for every command that needs it.
    struct Memo {
        bool done = false;
        double value = 0;
        std::exception_ptr fault;
    };
    template <typename Compute>
    static double memoized(Memo& memo, Compute compute);

    // The input's value, or nullopt when its text is not a number.
    std::optional<double> read(InputField field);
    // Reads t, tw, A and P in that order, then computes e: the step the
    // vapour pressure, the relative humidity and the dew point share. Nullopt
    // after the message of the first input that is not a number.
    struct VapourPressureReading {
        double dryBulb;
        double vapourPressure;
    };
    std::optional<VapourPressureReading> readVapourPressure();
    double dryBulbSaturation(double t);
    double wetBulbSaturation(double tw);
    void write(ResultField field, double value);

    double saturation(double temperature);

    CalculatorFields& fields_;
    CommandCache* cache_;
    std::optional<NumberTextReading> readings_[4];
    Memo inputs_[4];
    Memo dryBulbSaturation_;
    Memo wetBulbSaturation_;
    Memo vapourPressure_;
};

// Runs a command as a click on its button does: an exception it raises, a
// floating-point fault above all, comes back as the text of the error box
// that reports it; nullopt once the command has had its way.
std::optional<std::string> clickCommand(CalculatorFields& fields, void (CalculatorCommands::*command)());

} // namespace humidity
