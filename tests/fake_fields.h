#pragma once

#include "ui/commands.h"

#include <array>
#include <string>
#include <vector>

namespace humidity {

// A holder of the nine field texts for driving the commands without a
// window; it records what was read and every message shown.
class FakeFields final : public CalculatorFields {
public:
    std::array<std::string, 4> inputs = {"22", "16", "0.662", "100"};
    std::array<std::string, 5> results = {"r1", "r2", "r3", "r4", "r5"};
    std::vector<std::string> messages;
    std::vector<InputField> reads;
    char32_t separator = U'.';

    std::string_view text(InputField field) override
    {
        reads.push_back(field);
        return inputs[static_cast<std::size_t>(field)];
    }
    void setText(ResultField field, std::string_view text) override
    {
        results[static_cast<std::size_t>(field)] = text;
    }
    void showMessage(std::string_view message) override { messages.emplace_back(message); }
    char32_t decimalSeparator() const override { return separator; }
};

} // namespace humidity
