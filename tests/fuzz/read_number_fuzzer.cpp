// Fuzzes the reading of field texts against a model of the grammar written
// independently, a regular expression and the exponent rule stated on the
// exponent's significant digits, and against GNU MPFR's reading of the
// accepted ones, bit for bit, the range included.

#include "../mpfr_extended.h"
#include "numeric/number_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

namespace {

[[noreturn]] void fail(const std::string& text, const char* what)
{
    std::fprintf(stderr, "property violated for \"%s\": %s\n", text.c_str(), what);
    std::abort();
}

struct Model {
    bool grammatical = false;
    std::optional<humidity::extended::ExtendedBits> value; // nothing beyond the range
};

// The separator is "." or ","; the model rewrites it to "." for mpfr.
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
        m[1].str() + "0" + m[2].str() + "." + m[4].str() + "0e" + m[5].str() + (exponent.empty() ? "0" : exponent);
    return {true, humidity::testing::mpfrReading(canonical)};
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
    using humidity::NumberTextError;
    if (!expected.grammatical) {
        if (reading.isNumber() || reading.error == NumberTextError::OutOfExtendedRange)
            fail(text, "taken for a number, the model finds it outside the grammar");
    } else if (!expected.value) {
        if (reading.error != NumberTextError::OutOfExtendedRange)
            fail(text, "not out of range, mpfr finds it beyond the largest 80-bit number");
    } else if (!reading.isNumber()) {
        fail(text, "rejected, the model accepts");
    } else if (reading.value != *expected.value) {
        fail(text, "value differs from mpfr's");
    }
    return 0;
}
