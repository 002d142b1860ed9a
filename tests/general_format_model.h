#pragma once

// The calculator's general format built another way than the writer builds
// it, on the C library's printf, which writes a double's exact digits: the
// first sixteen of eighteen digits from "%.17e" as an integer, the
// sixteenth-digit rule as (n + 5) / 10, and printf again for the layout.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace humidity::testing {

// For a finite value.
inline std::string modelText(double value)
{
    if (value == 0)
        return "0";
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.17e", std::fabs(value));
    std::string mantissa = std::string(1, digits[0]) + std::string(digits + 2, 15);
    int exponent = std::atoi(std::strchr(digits, 'e') + 1);
    unsigned long long n = (std::stoull(mantissa) + 5) / 10;
    std::string significant = std::to_string(n);
    if (significant.size() == 16) {
        significant.pop_back();
        ++exponent;
    }
    significant.erase(significant.find_last_not_of('0') + 1);
    const int count = static_cast<int>(significant.size());
    const long double rounded = std::strtold((significant + "e" + std::to_string(exponent - count + 1)).c_str(), nullptr);
    char text[64];
    if (exponent >= -4 && exponent < 15) {
        std::snprintf(text, sizeof text, "%.*Lf", std::max(0, count - 1 - exponent), rounded);
    } else {
        std::snprintf(text, sizeof text, "%.*LE", count - 1, rounded);
        std::string s = text;
        const std::size_t e = s.find('E');
        const int shown = std::atoi(s.c_str() + e + 1);
        std::snprintf(text, sizeof text, "%sE%d", s.substr(0, e).c_str(), shown);
    }
    return (std::signbit(value) ? "-" : "") + std::string(text);
}

} // namespace humidity::testing
