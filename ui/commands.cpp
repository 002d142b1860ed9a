#include "commands.h"

#include "platform/exceptions.h"
#include "platform/extended/faults.h"
#include "platform/number_text.h"
#include "psychrometrics/dew_point.h"
#include "psychrometrics/psychrometrics.h"
#include "ui/texts.h"

namespace humidity {

template <typename Compute>
double CalculatorCommands::memoized(Memo& memo, Compute compute)
{
    if (!memo.done) {
        memo.done = true;
        try {
            memo.value = compute();
        } catch (...) {
            memo.fault = std::current_exception();
        }
    }
    if (memo.fault)
        std::rethrow_exception(memo.fault);
    return memo.value;
}

std::optional<double> CalculatorCommands::read(InputField field)
{
    const auto index = static_cast<std::size_t>(field);
    std::optional<NumberTextReading>& reading = readings_[index];
    if (!reading) {
        const std::string_view text = fields_.text(field);
        reading = cache_ ? cache_->texts.read(text, fields_.decimalSeparator())
                         : readNumberText(text, fields_.decimalSeparator());
    }
    if (!reading->isNumber())
        return std::nullopt;
    return memoized(inputs_[index], [&] { return extended::roundToDouble(extended::Extended(reading->value)); });
}

std::optional<CalculatorCommands::VapourPressureReading> CalculatorCommands::readVapourPressure()
{
    const struct {
        InputField field;
        std::string_view message;
    } inputs[] = {
        {InputField::DryBulb, texts::kDryBulbMessage},
        {InputField::WetBulb, texts::kWetBulbMessage},
        {InputField::Coefficient, texts::kCoefficientMessage},
        {InputField::Pressure, texts::kPressureMessage},
    };
    double values[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<double> value = read(inputs[i].field);
        if (!value) {
            fields_.showMessage(inputs[i].message);
            return std::nullopt;
        }
        values[i] = *value;
    }
    const double t = values[0], tw = values[1], A = values[2], P = values[3];
    const double e =
        memoized(vapourPressure_, [&] { return VapourPressure(t, tw, A, P, wetBulbSaturation(tw)); });
    return VapourPressureReading{t, e};
}

double CalculatorCommands::saturation(double temperature)
{
    return cache_ ? cache_->saturation(temperature) : SaturationVapourPressure(temperature);
}

double CalculatorCommands::dryBulbSaturation(double t)
{
    return memoized(dryBulbSaturation_, [&] { return saturation(t); });
}

double CalculatorCommands::wetBulbSaturation(double tw)
{
    return memoized(wetBulbSaturation_, [&] { return saturation(tw); });
}

void CalculatorCommands::write(ResultField field, double value)
{
    // Only the saturation pressures and the difference repeat across logged
    // readings; e and U rarely do, and remembering them would only cost.
    const bool repeats = field == ResultField::DryBulbSaturation || field == ResultField::WetBulbSaturation ||
                         field == ResultField::BulbDifference;
    if (cache_ && repeats)
        fields_.setText(field, cache_->results.write(value, fields_.decimalSeparator()).view());
    else
        fields_.setText(field, writeNumberText(value, fields_.decimalSeparator()).view());
}

void CalculatorCommands::dryBulbSaturationCommand()
{
    extended::Scope scope;
    const std::optional<double> t = read(InputField::DryBulb);
    if (!t) {
        fields_.showMessage(texts::kDryBulbMessage);
        return;
    }
    write(ResultField::DryBulbSaturation, dryBulbSaturation(*t));
}

void CalculatorCommands::wetBulbSaturationCommand()
{
    extended::Scope scope;
    const std::optional<double> tw = read(InputField::WetBulb);
    if (!tw) {
        fields_.showMessage(texts::kWetBulbMessage);
        return;
    }
    write(ResultField::WetBulbSaturation, wetBulbSaturation(*tw));
}

void CalculatorCommands::bulbDifferenceCommand()
{
    extended::Scope scope;
    const std::optional<double> tw = read(InputField::WetBulb);
    const std::optional<double> t = tw ? read(InputField::DryBulb) : std::nullopt;
    if (!t) {
        fields_.showMessage(texts::kEitherBulbMessage);
        return;
    }
    write(ResultField::BulbDifference, BulbDifference(*t, *tw));
}

void CalculatorCommands::vapourPressureCommand()
{
    extended::Scope scope;
    if (const auto reading = readVapourPressure())
        write(ResultField::VapourPressure, reading->vapourPressure);
}

void CalculatorCommands::relativeHumidityCommand()
{
    extended::Scope scope;
    if (const auto reading = readVapourPressure())
        write(ResultField::RelativeHumidity,
              RelativeHumidity(reading->vapourPressure, dryBulbSaturation(reading->dryBulb)));
}

void CalculatorCommands::dewPointCommand()
{
    extended::Scope scope;
    const auto reading = readVapourPressure();
    if (!reading)
        return;
    if (!(reading->vapourPressure > 0)) {
        fields_.showMessage(texts::kNotPositiveForDewPointMessage);
        return;
    }
    const std::optional<double> dewPoint = DewPoint(reading->vapourPressure);
    if (!dewPoint) {
        fields_.showMessage(texts::kTooLargeForDewPointMessage);
        return;
    }
    write(ResultField::DewPoint, *dewPoint);
}

std::optional<std::string> clickCommand(CalculatorFields& fields, void (CalculatorCommands::*command)())
{
    CalculatorCommands commands(fields);
    try {
        (commands.*command)();
    } catch (const std::exception& error) {
        return errorBoxText(error.what());
    }
    return std::nullopt;
}

} // namespace humidity
