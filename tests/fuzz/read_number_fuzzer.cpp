// Fuzzes the reading of field texts against a model of the grammar written
// independently: a regular expression, the exponent rule stated on the
// exponent's significant digits, and the extended range from strtold.

#include "platform/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>

namespace {

[[noreturn]] void fail(const std::string& text, const char* what)
{
    std::fprintf(stderr, "property violated for \"%s\": %s\n", text.c_str(), what);
    std::abort();
}

struct Model {
    bool accepted = false;
    long double value = 0;
};

// The separator is "." or ","; the model rewrites it to "." for strtold.
Model model(const std::string& text, char separator)
{
    static const std::regex dot(R"(^ *([+-]?)([0-9]*)(\.?)([0-9]*)(?:[eE]([+-]?)([0-9]*))? *$)");
    static const std::regex comma(R"(^ *([+-]?)([0-9]*)(,?)([0-9]*)(?:[eE]([+-]?)([0-9]*))? *$)");
    std::smatch m;
    if (!std::regex_match(text, m, separator == '.' ? dot : comma))
        return {};
    if (m[2].length() == 0 && m[3].length() == 0) // no digit before and no separator
        return {};
    if (m[3].length() == 0 && m[4].length() != 0) // digits after nothing: impossible split
        return {};
    std::string exponent = m[6].str();
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size()));
    if (exponent.size() >= 5 || (exponent.size() == 4 && std::stoi(exponent.substr(0, 3)) >= 500))
        return {};
    const std::string canonical =
        "0" + m[2].str() + "." + m[4].str() + "0e" + m[5].str() + (exponent.empty() ? "0" : exponent);
    const long double magnitude = std::strtold(canonical.c_str(), nullptr);
    if (std::isinf(magnitude))
        return {};
    return {true, m[1].str() == "-" ? -magnitude : magnitude};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte chooses the separator; the rest is the field text.
    const char separator = data[0] & 1 ? ',' : '.';
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const humidity::NumberTextReading reading = humidity::readNumberText(text, static_cast<char32_t>(separator));
    const Model expected = model(text, separator);
    if (reading.isNumber() != expected.accepted)
        fail(text, reading.isNumber() ? "accepted, the model rejects" : "rejected, the model accepts");
    if (!reading.isNumber())
        return 0;
    if (static_cast<double>(reading.value) != static_cast<double>(expected.value) ||
        std::signbit(reading.value) != std::signbit(expected.value))
        fail(text, "value differs from strtold of the canonical form");
    return 0;
}
