#pragma once

#include <exception>
#include <optional>
#include <string_view>

#include "platform/number_text.h"
#include "psychrometrics/saturation_cache.h"

namespace humidity {

enum class InputField { GanTEdit, ShiTEdit, XishuEdit, QiyaEdit };
// The window's five result fields, and the dew point, which only the
// command-line tool shows.
enum class ResultField { ganBHEdit, shiBHEdit, ChaEdit, ShuiEdit, rhumoEdit, DewPoint };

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

    void Button1Click(); // E(t) into ganBHEdit
    void Button2Click(); // E(tw) into shiBHEdit
    void Button3Click(); // t − tw into ChaEdit; reads the wet bulb first
    void Button4Click(); // e into ShuiEdit
    void Button5Click(); // U into rhumoEdit
    // The dew point for the vapour pressure Button4Click gives, into DewPoint;
    // it reads and fails as Button4Click does, and shows a message where that
    // vapour pressure has no dew point.
    void DewPointClick();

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
    // Reads t, tw, A and P in that order; false after the message of the
    // first that is not a number.
    bool readPsychrometerInputs(double& t, double& tw, double& A, double& P);
    double dryBulbSaturation(double t);
    double wetBulbSaturation(double tw);
    double vapourPressure(double t, double tw, double A, double P);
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

} // namespace humidity
