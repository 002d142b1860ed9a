#pragma once

#include "calculator/commands.h"
#include "calculator/results.h"
#include "calculator/texts.h"
#include "psychrometrics/psychrometer_presets.h"
#include "psychrometrics/uncertainty.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace humidity::readings {

// The window's five results, in button order, begin every reading's cells.
inline constexpr std::size_t kWindowResults = 5;

// The four field texts of one reading, in window order: dry bulb, wet bulb,
// coefficient, pressure.
using ReadingTexts = std::array<std::string_view, 4>;

// The unit the pressure texts are in; the calculator works in kPa.
enum class PressureUnit { kPa, hPa, Pa, inHg, psi };

// The unit of the temperatures read and written: the calculator works in °C.
// In °F the bulbs' texts are converted before the calculator reads them, and
// the bulb difference, the dew and frost points and their uncertainties are
// written in °F; the coefficient stays per °C.
enum class TemperatureUnit { Celsius, Fahrenheit };

// The name of the column that flags implausible readings, and its codes in
// the order the column writes them; a reading's codes are the bits of a
// mask, 1 << the code's place here.
inline constexpr std::string_view kCheckColumn = "check";
inline constexpr std::array<std::string_view, 6> kPlausibilityCodes = {
    "wet_above_dry",         "vapour_pressure_not_positive", "humidity_above_100",
    "pressure_out_of_range", "temperature_out_of_range",     "pressure_far_from_altitude"};

// Where the wet bulb's saturation vapour pressure is taken over: water for
// every reading, ice for every reading, or for each reading as the text of
// a column that records the wick says.
enum class WetBulbChoice { Water, Ice, FromColumn };

// What a run's readings are: a psychrometer's (dry bulb, wet bulb,
// coefficient, pressure), or for the wet bulb to expect a dry bulb and a
// relative humidity, or a dew point, in place of the wet bulb.
enum class ReadingKind { Psychrometer, ExpectedWetBulb, ExpectedWetBulbFromDewPoint };

// The expected wet bulb's column, and U's where it comes from a dew point.
inline constexpr std::string_view kExpectedWetBulbColumn = "wet_bulb_C";
inline constexpr std::string_view kRelativeHumidityColumn = "U_percent";

struct ReadingOptions {
    char32_t decimalSeparator = U'.';
    ReadingKind kind = ReadingKind::Psychrometer;
    bool dewPoint = false;
    PressureUnit pressureUnit = PressureUnit::kPa;
    TemperatureUnit temperatureUnit = TemperatureUnit::Celsius;
    bool check = false; // a last cell of plausibility codes
    WetBulbChoice wetBulb = WetBulbChoice::Water;
    // Whether the coefficient texts are the calculator's default, which is
    // for a wet wick only: an ice bulb's cells that need it hold a message.
    bool defaultCoefficient = false;
    // Moisture quantities after the dew point, in the order asked for.
    std::vector<ResultField> quantities;
    // The inputs' standard uncertainties (t, tw and A in their units, P in
    // kPa), for a cell of each result's expanded uncertainty after the
    // results; none where not asked for.
    std::optional<PerInput> uncertainty;
    // The psychrometer whose coefficient readings take where their
    // coefficient texts are the default, for their wet bulb's surface and
    // temperature; none for the calculator's default.
    const PsychrometerPreset* psychrometer = nullptr;
    // The station's altitude, m, and where reported the pressure reduced to
    // sea level, kPa: readings whose pressure is not given take the standard
    // atmosphere's there, or the station pressure reduced back with their
    // dry bulb; a pressure given is checked against it.
    struct Station {
        double altitude = 0;
        std::optional<double> seaLevelPressure;
    };
    std::optional<Station> station;

    // The results' cells: the five results (with two wet-bulb saturations,
    // one for each surface, where the surface comes from a column), the dew
    // point if asked for, the quantities.
    // The wet bulb to expect is one cell, after U where U comes from a dew
    // point; its readings have no uncertainties or check.
    std::size_t resultCount() const
    {
        if (kind != ReadingKind::Psychrometer)
            return kind == ReadingKind::ExpectedWetBulbFromDewPoint ? 2 : 1;
        return kWindowResults + (wetBulb == WetBulbChoice::FromColumn) + dewPoint + quantities.size();
    }
    // Then each result's uncertainty where asked for, then the check.
    std::size_t cellCount() const { return resultCount() * (uncertainty ? 2 : 1) + check; }
};

// A result column as a run writes it: its label (a batch header, the lines
// of a single reading) and its name in a CSV header, which gives its unit
// and, for the wet bulb's saturation, its surface.
struct ResultColumn {
    std::string label;
    std::string name;
};

// The result columns of a run, in the order of its cells (with the
// uncertainties' where asked for), without the check.
std::vector<ResultColumn> resultColumns(const ReadingOptions& options);

// The expanded uncertainties (k = 2, first order) of results of the reading
// from the inputs' standard uncertainties, each where the result has a value
// and no fault stops its partials; in an extended::Scope of its own.
std::vector<std::optional<double>> expandedUncertainties(const PsychrometerReading& reading,
                                                         const std::vector<std::optional<ResultField>>& fields,
                                                         const PerInput& standardUncertainties);

// An expanded uncertainty as a cell shows it: to two significant digits, as
// the GUM advises (7.2.6), with the run's decimal separator.
std::string uncertaintyText(double expandedUncertainty, char32_t decimalSeparator);

// What is wrong with a list of quantities: a name that is none of them, or
// one named twice.
struct QuantityListProblem {
    enum class Kind { Unknown, Twice };
    Kind kind;
    std::string name;
};

// Adds the moisture quantities a comma-separated list of their names gives,
// in its order (the dew point moving to where the list places it), or says
// what is wrong with the list.
std::optional<QuantityListProblem> addQuantities(std::string_view list, ReadingOptions& reading);

// What a logger's record of the wick says: 1, yes, ice or true for a frozen
// one, 0, no, water or false for a wet one, in any case of letters and with
// spaces around; nullopt for anything else, which is never guessed at.
std::optional<WetBulbSurface> wetBulbSurfaceNamed(std::string_view text);

// Whether a result text, as the calculator writes numbers, shows a value at
// or below zero: it writes zero (of either sign) as "0" and every negative
// with its minus sign.
inline bool shownNotPositive(std::string_view resultText)
{
    return resultText.starts_with('-') || resultText == "0";
}

// The wet bulb to expect for a dry bulb and a relative humidity (or a dew
// point, fromDewPoint), with the coefficient and pressure texts, over the
// options' surface (or the one wetBulbSurface, a record of the wick, names),
// the station's pressure where the pressure is not given: the double nearest
// the exact root, as the calculator writes it, or the message that says why
// there is none; where the calculator has no U at that wet bulb, its fault.
// From a dew point, U is the calculator's wherever the dew point and the dry
// bulb are numbers, with or without a wet bulb. texts: t, U (or Td), A, P.
struct ExpectedWetBulb {
    std::string text;
    bool result = false;
    std::string relativeHumidity; // from a dew point, U as the calculator writes it
    std::optional<double> relativeHumidityValue; // and its value, where it is a result
    double value = 0;             // the wet bulb, where it is a result
};
ExpectedWetBulb expectedWetBulb(const ReadingTexts& texts, const ReadingOptions& options, bool fromDewPoint,
                                bool pressureGiven = true, const ReadingOptions::Station* station = nullptr,
                                std::string_view wetBulbSurface = {});

// The station's pressure for a reading with that dry-bulb text, kPa: the
// standard atmosphere's at its altitude, or the sea-level pressure reduced
// with the dry bulb; nullopt where there is none (the altitude, the sea-level
// pressure or the dry bulb not a number, no value at that altitude). In an
// extended::Scope of its own.
std::optional<double> stationPressure(const ReadingOptions::Station& station, std::string_view dryBulb,
                                      char32_t separator, NumberTextCache* numbers = nullptr);

// The psychrometer's coefficient for a reading with that wet-bulb text, over
// the surface, as the calculator writes it: the text the reading takes for
// its coefficient; nullopt where the wet bulb is not a number or the source
// gives none for the surface. In an extended::Scope of its own.
std::optional<std::string> psychrometerCoefficientText(const PsychrometerPreset& preset, WetBulbSurface surface,
                                                       std::string_view wetBulb, char32_t separator,
                                                       NumberTextCache* numbers = nullptr);

// The calculator's default coefficient written with the given separator, so
// that it reads where numbers around it use a comma.
std::string defaultCoefficient(char32_t decimalSeparator);
inline constexpr std::string_view kDefaultPressure = texts::kDefaultPressure;

// The pressure text in kPa: the decimal separator moved left by one place
// for hPa and three for Pa, which is exact, so a pressure typed in hPa gives
// to the bit what the same pressure typed in kPa does; in inHg and psi the
// value read is converted in the extended format, and written with the
// digits that read back as that double. A text that is not a number is
// returned as it is, for the calculator's message.
std::string pressureInKilopascals(std::string_view text, PressureUnit unit, char32_t decimalSeparator);

// The temperature text in °C of a text in °F, converted as the pressures in
// inHg are; a text that is not a number is returned as it is.
std::string celsiusText(std::string_view fahrenheit, char32_t decimalSeparator);

// The texts in the calculator's units: the temperatures in °C, the pressure
// (where given) in kPa. The strings hold the converted texts.
struct CalculatorTexts {
    ReadingTexts texts;
    std::string dryBulb, wetBulb, pressure, coefficient;

    // secondIsTemperature: the second text is a wet bulb or a dew point,
    // not a relative humidity.
    CalculatorTexts(const ReadingTexts& given, const ReadingOptions& options, bool pressureGiven,
                    bool secondIsTemperature = true);
    CalculatorTexts(const CalculatorTexts&) = delete; // texts point into the strings
};

// Whether a result is a temperature, or a difference of two, in °C: the
// results a run in °F writes in °F.
bool isTemperature(ResultField field);

// A result's value, computed in °C, in the temperature unit: a temperature
// or a bulb difference in °F, converted in the extended format (in the
// caller's scope), everything else as it is.
double inTemperatureUnit(ResultField field, double value, TemperatureUnit unit);

// A result's expanded uncertainty, computed in °C, in the temperature unit;
// HUGE_VAL where it is beyond a double's range there. In a scope of its own.
double uncertaintyInTemperatureUnit(ResultField field, double expandedUncertainty, TemperatureUnit unit);

// Whether a character can be the decimal separator: a single Unicode
// character that the number grammar and the formats around it do not use
// already (no control character or space, digit, sign, exponent letter,
// quote, byte-order mark or line separator).
bool usableDecimalSeparator(char32_t c);

class CellSink {
public:
    virtual ~CellSink() = default;
    // A cell's text: the result the button writes, or else the message or the
    // error-box text the window shows instead.
    virtual void cell(std::size_t index, std::string_view text) = 0;
    // A cell that holds the message or the error-box text in place of a
    // result: a cell all the same.
    virtual void noResult(std::size_t index, std::string_view text) { cell(index, text); }
    // Whether the sink is told the plausibility codes of every reading of
    // both bulbs, with or without a check cell, and then told them.
    virtual bool wantsPlausibility() const { return false; }
    virtual void plausibility(unsigned /*codes*/) {}
    // Whether the sink takes each result cell's number too (value, before
    // the cell's text): a library's caller gets the number itself, the one
    // its text is written from, in the unit written, and an uncertainty
    // before its rounding to two digits.
    bool takesValues() const { return takesValues_; }
    virtual void value(std::size_t, double) {}

protected:
    CellSink() = default;
    explicit CellSink(bool takesValues) : takesValues_(takesValues) {}

private:
    bool takesValues_ = false;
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

// For readings of the wet bulb to expect (options.kind), their cells: U
// where it comes from a dew point, then the wet bulb.
// Runs the five commands on one reading, as a user clicking the five buttons
// in turn would, then the dew point and the quantities asked for, and passes
// each cell to the sink in that order, then the check: empty for a plausible
// reading, else space-separated codes (wet_above_dry,
// vapour_pressure_not_positive, humidity_above_100, pressure_out_of_range
// outside 30 to 110 kPa, temperature_out_of_range outside -80 to 60 °C,
// pressure_far_from_altitude more than 10 % from the station's) that flag,
// never change, what the calculator gives. Where the wet bulb's surface
// comes from a column, wetBulbSurface is that column's text, and of the two
// wet-bulb saturation cells the one for the other surface is empty. Returns
// whether every cell is a result. A cache kept across readings spares work
// that readings repeat.
// pressureGiven: whether texts[3] is a pressure read (else it is taken from
// the station, where options name one); the coefficient likewise from the
// psychrometer where options.defaultCoefficient says texts[2] is the default.
// station: the reading's own station, where its record gives one, in place
// of the options'.
bool evaluateReading(const ReadingTexts& texts, const ReadingOptions& options, CellSink& sink,
                     CommandCache* cache = nullptr, std::string_view wetBulbSurface = {}, bool pressureGiven = true,
                     const ReadingOptions::Station* station = nullptr);

} // namespace humidity::readings
