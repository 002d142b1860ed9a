#pragma once

#include <bit>
#include <cstdint>

// The fast evaluations' arithmetic: unsigned fixed point in one 128-bit
// integer, each value's scale (its fraction bits) given where it is made.
// Every product rounds down, so that each error is one-sided, and is given
// in units of the result's last place.
namespace humidity::elementary {

using Fixed = unsigned __int128;

// The leading 128 bits of a value stored most significant limb first, as
// the generated tables are.
inline constexpr Fixed leadingBits(const std::uint64_t* stored)
{
    return Fixed{stored[0]} << 64 | stored[1];
}

inline constexpr std::uint64_t highHalf(Fixed a)
{
    return static_cast<std::uint64_t>(a >> 64);
}

inline constexpr std::uint64_t lowHalf(Fixed a)
{
    return static_cast<std::uint64_t>(a);
}

// The index of the highest set bit; −1 for zero.
inline constexpr int highestBit(Fixed a)
{
    return highHalf(a) != 0 ? 127 - std::countl_zero(highHalf(a)) : 63 - std::countl_zero(lowHalf(a));
}

// ⌊a b / 2^64⌋ exactly.
inline constexpr std::uint64_t highProduct(std::uint64_t a, std::uint64_t b)
{
    return highHalf(Fixed{a} * b);
}

// ⌊a b / 2^64⌋ exactly: with a = a1 2^64 + a0, a1 b is whole and at most
// 2^128 − 2^65 + 1, so adding ⌊a0 b / 2^64⌋ < 2^64 neither rounds nor wraps.
inline constexpr Fixed highProduct(Fixed a, std::uint64_t b)
{
    return Fixed{highHalf(a)} * b + highHalf(Fixed{lowHalf(a)} * b);
}

// a b / 2^128 less something below 3 units: a1 b1 and the high halves of a1 b0
// and a0 b1, leaving out their low halves (each below 1) and a0 b0 (below 1).
inline constexpr Fixed highProduct(Fixed a, Fixed b)
{
    const std::uint64_t a1 = highHalf(a), a0 = lowHalf(a), b1 = highHalf(b), b0 = lowHalf(b);
    return Fixed{a1} * b1 + highHalf(Fixed{a1} * b0) + highHalf(Fixed{a0} * b1);
}

} // namespace humidity::elementary
