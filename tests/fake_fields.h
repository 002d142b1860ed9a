#pragma once

#include "calculator/commands.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace humidity {

// A holder of the nine field texts for driving the commands without a
// window, and of the moisture quantities' texts; it records what was read
// and every message shown.
class FakeFields final : public CalculatorFields {
public:
    std::array<std::string, 4> inputs = {"22", "16", "0.662", "100"};
    std::array<std::string, 5> results = {"r1", "r2", "r3", "r4", "r5"};
    // The moisture quantities, which the window has no fields for.
    std::map<ResultField, std::string> quantities;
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
        if (const auto i = static_cast<std::size_t>(field); i < results.size())
            results[i] = text;
        else
            quantities[field] = text;
    }
    void showMessage(std::string_view message) override { messages.emplace_back(message); }
    char32_t decimalSeparator() const override { return separator; }
};

} // namespace humidity
