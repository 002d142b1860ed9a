#pragma once

#include <cstdint>

// The fast evaluations' arithmetic: unsigned fixed point in one 128-bit
// integer, each value's scale (its fraction bits) given where it is made.
// Every product rounds down, so that each error is one-sided, and is given
// in units of the result's last place.
namespace humidity::elementary {

using Fixed = unsigned __int128;

inline constexpr Fixed fixed(const std::uint64_t (&highAndLow)[2])
{
    return Fixed{highAndLow[0]} << 64 | highAndLow[1];
}

inline constexpr std::uint64_t highHalf(Fixed a)
{
    return static_cast<std::uint64_t>(a >> 64);
}

inline constexpr std::uint64_t lowHalf(Fixed a)
{
    return static_cast<std::uint64_t>(a);
}

// ⌊a b / 2^64⌋ exactly.
inline constexpr std::uint64_t highProduct(std::uint64_t a, std::uint64_t b)
{
    return highHalf(Fixed{a} * b);
}

// ⌊a b / 2^64⌋ exactly: with a = a1 2^64 + a0, a1 b is whole and below
// 2^128 − 2^65, so adding ⌊a0 b / 2^64⌋ < 2^64 neither rounds nor wraps.
inline constexpr Fixed highProduct(Fixed a, std::uint64_t b)
{
    return Fixed{highHalf(a)} * b + highHalf(Fixed{lowHalf(a)} * b);
}

// ⌊a b / 2^128⌋ less less than 3: a1 b1 and the high halves of a1 b0 and
// a0 b1, leaving out their low halves (each below 1 unit) and a0 b0 (below 1).
inline constexpr Fixed highProduct(Fixed a, Fixed b)
{
    const std::uint64_t a1 = highHalf(a), a0 = lowHalf(a), b1 = highHalf(b), b0 = lowHalf(b);
    return Fixed{a1} * b1 + highHalf(Fixed{a1} * b0) + highHalf(Fixed{a0} * b1);
}

} // namespace humidity::elementary
