#pragma once

#include "numeric/elementary/detail/operand.h"
#include "numeric/elementary/detail/tables.h"

#include <optional>

// The reductions of log10's argument that every evaluation shares: exact, in
// integers, so that the evaluations differ only in how precisely they sum
// the logarithms.
namespace humidity::elementary {

// Near 1 the result is small and a fixed-point sum would lose its digits:
// there x − 1 is taken exactly, |x − 1| ≤ 2^-12.
inline constexpr int kNearOneBits = 12;

// x = 1 ± d × 2^-shift, 1 ≤ d ≤ 2^(63 + below − kNearOneBits), x not 1.
struct NearOne {
    std::uint64_t d;
    int shift;
    bool below;
};

inline std::optional<NearOne> nearOne(const Operand& x)
{
    constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    if (x.exponent == 0 && x.significand - kIntegerBit <= (kIntegerBit >> kNearOneBits))
        return NearOne{x.significand - kIntegerBit, 63, false};
    if (x.exponent == -1 && -x.significand <= (kIntegerBit >> (kNearOneBits - 1)))
        return NearOne{-x.significand, 64, true};
    return std::nullopt;
}

// For x = y × 2^e, 1 ≤ y < 2: two reciprocals from tables, rounded up to 16
// and 24 bits, bring y to 1 + z, 0 ≤ z < 2^-12 (1 + 2^-11), exactly, so that
// log10 y = −log10 r1 − log10 r2 + log10(1 + z), the first two from tables.
struct LogarithmReduction {
    unsigned first, second; // the indices of r1 and r2
    unsigned __int128 z;    // with kReducedFractionBits fraction bits
};

inline constexpr int kReducedFractionBits = 63 + tables::kFirstReciprocalBits + tables::kSecondReciprocalBits;

inline LogarithmReduction reduceLogarithm(std::uint64_t significand)
{
    // y r1 − 1 and (1 + that) r2 − 1, exactly, with the fraction bits below.
    constexpr int kFirstBits = 63 + tables::kFirstReciprocalBits;
    constexpr unsigned __int128 kOne = 1;
    const auto first = static_cast<unsigned>(significand >> (63 - tables::kIndexBits)) & 63;
    const unsigned __int128 z1 =
        static_cast<unsigned __int128>(significand) * tables::kFirstReciprocals[first] - (kOne << kFirstBits);
    const auto second = static_cast<unsigned>(z1 >> (kFirstBits - 2 * tables::kIndexBits));
    const unsigned __int128 z2 =
        ((kOne << kFirstBits) + z1) * tables::kSecondReciprocals[second] - (kOne << kReducedFractionBits);
    return {first, second, z2};
}

} // namespace humidity::elementary
