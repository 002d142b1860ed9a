// A table's ranges: exact decimal steps, and the texts that are not ranges.

#include "readings/table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace humidity::readings {
namespace {

// Every value of a range as text, or nullopt where the text is not a range.
std::optional<std::vector<std::string>> values(std::string_view text)
{
    const auto range = DecimalRange::parse(text);
    if (!range)
        return std::nullopt;
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < range->size(); ++i)
        texts.push_back(decimalText(*range->scaled(i, range->decimals()), range->decimals()));
    return texts;
}

TEST(DecimalRange, StepsExactlyAndRefusesWhatIsNotARange)
{
    using Texts = std::vector<std::string>;
    const struct {
        const char* text;
        std::optional<Texts> values;
    } cases[] = {
        {"0:1:0.5", Texts{"0.0", "0.5", "1.0"}},
        {"-0.3:0.3:0.1", Texts{"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}},
        {"0.1:0.35:0.1", Texts{"0.10", "0.20", "0.30"}}, // to a TO that is not a step
        {"5:5:1", Texts{"5"}},
        {"+2:3:1", Texts{"2", "3"}},
        {"0:1000000:1", std::nullopt}, // a million and one values: too many cells
        {"1:0:1", std::nullopt},
        {"0:1:0", std::nullopt},
        {"0:1:-1", std::nullopt},
        {"0:1", std::nullopt},
        {"a:1:1", std::nullopt},
        {"0:1:1:1", std::nullopt},
        {"0:1234567890123456:1", std::nullopt}, // 16 digits
        {"0..1:2:1", std::nullopt},
        {"::", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(values(c.text), c.values) << c.text;
}

} // namespace
} // namespace humidity::readings
