#include "commands.h"

#include "platform/fpu.h"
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
    return memoized(inputs_[index], [&] { return fpu::roundToDouble(reading->value); });
}

bool CalculatorCommands::readPsychrometerInputs(double& t, double& tw, double& A, double& P)
{
    const struct {
        InputField field;
        std::string_view message;
        double& value;
    } inputs[] = {
        {InputField::GanTEdit, texts::kDryBulbMessage, t},
        {InputField::ShiTEdit, texts::kWetBulbMessage, tw},
        {InputField::XishuEdit, texts::kCoefficientMessage, A},
        {InputField::QiyaEdit, texts::kPressureMessage, P},
    };
    for (const auto& input : inputs) {
        const std::optional<double> value = read(input.field);
        if (!value) {
            fields_.showMessage(input.message);
            return false;
        }
        input.value = *value;
    }
    return true;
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

double CalculatorCommands::vapourPressure(double t, double tw, double A, double P)
{
    return memoized(vapourPressure_, [&] { return VapourPressure(t, tw, A, P, wetBulbSaturation(tw)); });
}

void CalculatorCommands::write(ResultField field, double value)
{
    fields_.setText(field, writeNumberText(value, fields_.decimalSeparator()).view());
}

void CalculatorCommands::Button1Click()
{
    fpu::Scope scope;
    const std::optional<double> t = read(InputField::GanTEdit);
    if (!t) {
        fields_.showMessage(texts::kDryBulbMessage);
        return;
    }
    write(ResultField::ganBHEdit, dryBulbSaturation(*t));
}

void CalculatorCommands::Button2Click()
{
    fpu::Scope scope;
    const std::optional<double> tw = read(InputField::ShiTEdit);
    if (!tw) {
        fields_.showMessage(texts::kWetBulbMessage);
        return;
    }
    write(ResultField::shiBHEdit, wetBulbSaturation(*tw));
}

void CalculatorCommands::Button3Click()
{
    fpu::Scope scope;
    const std::optional<double> tw = read(InputField::ShiTEdit);
    const std::optional<double> t = tw ? read(InputField::GanTEdit) : std::nullopt;
    if (!t) {
        fields_.showMessage(texts::kEitherBulbMessage);
        return;
    }
    write(ResultField::ChaEdit, BulbDifference(*t, *tw));
}

void CalculatorCommands::Button4Click()
{
    fpu::Scope scope;
    double t, tw, A, P;
    if (!readPsychrometerInputs(t, tw, A, P))
        return;
    write(ResultField::ShuiEdit, vapourPressure(t, tw, A, P));
}

void CalculatorCommands::Button5Click()
{
    fpu::Scope scope;
    double t, tw, A, P;
    if (!readPsychrometerInputs(t, tw, A, P))
        return;
    const double e = vapourPressure(t, tw, A, P);
    write(ResultField::rhumoEdit, RelativeHumidity(e, dryBulbSaturation(t)));
}

void CalculatorCommands::DewPointClick()
{
    fpu::Scope scope;
    double t, tw, A, P;
    if (!readPsychrometerInputs(t, tw, A, P))
        return;
    const double e = vapourPressure(t, tw, A, P);
    if (!(e > 0)) {
        fields_.showMessage(texts::kNotPositiveForDewPointMessage);
        return;
    }
    const std::optional<double> dewPoint = DewPoint(e);
    if (!dewPoint) {
        fields_.showMessage(texts::kTooLargeForDewPointMessage);
        return;
    }
    write(ResultField::DewPoint, *dewPoint);
}

} // namespace humidity
