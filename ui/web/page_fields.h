#pragma once

#include "calculator/commands.h"

#include <array>
#include <string>
#include <string_view>

namespace humidity::web {

// What a click on one of the page's five buttons gave: a result for its
// field, the message the window shows instead, or the error box of a fault.
struct ClickOutcome {
    enum class Kind { Result, Message, Fault };
    Kind kind = Kind::Result;
    ResultField field = ResultField::DryBulbSaturation;
    std::string text;
    // The inputs the command read, bit i for the input of field order i: a
    // result stands for their texts as they were.
    unsigned inputsRead = 0;
};

// The page's calculator as the commands see it: the four input texts the
// page hands over and the browser language's decimal separator. A click
// runs the command of the window's button of the same number, the same way.
class PageFields final : public CalculatorFields {
public:
    // separator: the browser language's separator text.
    PageFields(const std::array<std::string, 4>& inputs, std::string_view separator);

    // button: 0 to 4, for Button1 to Button5.
    ClickOutcome click(std::size_t button);

private:
    std::string_view text(InputField field) override;
    void setText(ResultField field, std::string_view text) override;
    void showMessage(std::string_view message) override;
    char32_t decimalSeparator() const override { return separator_; }

    const std::array<std::string, 4>& inputs_;
    char32_t separator_;
    ClickOutcome outcome_;
    unsigned inputsRead_ = 0;
};

} // namespace humidity::web
