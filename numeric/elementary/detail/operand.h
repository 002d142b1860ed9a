#pragma once

#include "numeric/elementary/elementary.h"

#include <cstdint>
#include <optional>

namespace humidity::elementary {

// An argument of the 80-bit format sorted by what a function does with it,
// finite ones normalised, subnormals included.
struct Operand {
    enum class Kind { Zero, Finite, Infinity, NotANumber };

    Kind kind = Kind::Zero;
    bool negative = false;
    // Finite: the value is significand × 2^(exponent − 63), bit 63 set.
    std::uint64_t significand = 0;
    int exponent = 0;

    static Operand of(extended::ExtendedBits x);

    // What an elementary function gives for a NaN argument as the x87 unit
    // does: a quiet NaN unchanged, a signalling one quieted with the invalid
    // flag, and the encodings the unit no longer supports (pseudo-NaNs,
    // pseudo-infinities, unnormals: no integer bit, nonzero exponent) the
    // default NaN with that flag.
    static Rounded notANumberResult(extended::ExtendedBits x);
};

inline constexpr extended::ExtendedBits kDefaultNaN{0xC000000000000000, 0xFFFF};
inline constexpr extended::ExtendedBits kPositiveInfinity{0x8000000000000000, 0x7FFF};
inline constexpr extended::ExtendedBits kNegativeInfinity{0x8000000000000000, 0xFFFF};
inline constexpr extended::ExtendedBits kOne{0x8000000000000000, extended::kExponentBias};

// A whole number, exactly (the format holds every 64-bit one).
extended::ExtendedBits wholeNumber(std::uint64_t n);

} // namespace humidity::elementary
