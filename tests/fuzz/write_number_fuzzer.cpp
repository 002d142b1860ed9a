// Fuzzes the writing of doubles over every bit pattern: what is not a
// finite number is written as INF, -INF or NAN; every finite double as the
// model built on printf writes it, in canonical general format, reading back
// to within half a unit of its fifteenth significant digit (plus the half
// unit of the eighteenth that rounding to eighteen digits first may add, and
// a little for reading the text back into 80 bits).

#include "../general_format_model.h"
#include "numeric/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>

namespace {

[[noreturn]] void fail(double value, const std::string& text, const char* what)
{
    std::fprintf(stderr, "property violated for %a written as \"%s\": %s\n", value, text.c_str(), what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double value;
    std::memcpy(&value, data, sizeof value);
    const std::string text = humidity::writeNumberText(value, U'.').str();
    if (std::isnan(value) || std::isinf(value)) {
        if (text != (std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF"))
            fail(value, text, "not a finite number, not written as NAN, INF or -INF");
        return 0;
    }
    if (text != humidity::testing::modelText(value))
        fail(value, text, "differs from the model built on printf");

    static const std::regex fixed(R"(^-?(0|[1-9][0-9]*)(\.[0-9]*[1-9])?$)");
    static const std::regex exponent(R"(^-?[1-9](\.[0-9]*[1-9])?E-?[1-9][0-9]*$)");
    const bool isFixed = std::regex_match(text, fixed);
    if (!isFixed && !std::regex_match(text, exponent))
        fail(value, text, "not in canonical form");
    std::string significant;
    for (const char c : text.substr(0, text.find('E')))
        if (c >= '0' && c <= '9')
            significant += c;
    significant.erase(0, std::min(significant.find_first_not_of('0'), significant.size()));
    significant.erase(significant.find_last_not_of('0') + 1);
    if (significant.size() > 15)
        fail(value, text, "more than 15 significant digits");
    if (value == 0) {
        if (text != "0")
            fail(value, text, "zero not written as 0");
        return 0;
    }
    const long double back = std::strtold(text.c_str(), nullptr);
    const long double magnitude = std::fabs(static_cast<long double>(value));
    if (isFixed != (std::fabs(back) >= 1e-4L && std::fabs(back) < 1e15L))
        fail(value, text, "fixed and exponent notation chosen at the wrong magnitude");
    const long double unit = std::pow(10.0L, std::floor(std::log10(magnitude)) - 14);
    if (std::fabs(back - value) > unit * 0.5006L)
        fail(value, text, "does not read back within half a unit of the fifteenth digit");
    return 0;
}
