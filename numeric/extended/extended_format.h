#pragma once

#include <cstdint>

// The 80-bit extended format (the x87 unit's register format) field by
// field, so that code on any processor can hold, pass and compare its values
// bit for bit. On x86 the first ten bytes of a long double are laid out the
// same way.
namespace humidity::extended {

struct ExtendedBits {
    // The whole significand with its explicit integer bit (bit 63), set for
    // every normal number, clear for zeros and subnormals.
    std::uint64_t significand = 0;
    // The sign in bit 15, the exponent biased by 16383 below it; 0 for zeros
    // and subnormals, 0x7FFF for infinities and NaNs.
    std::uint16_t signAndExponent = 0;

    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

inline constexpr int kExponentBias = 16383;
inline constexpr std::uint16_t kSignBit = 0x8000;
inline constexpr std::uint16_t kExponentMask = 0x7FFF;

// The floating-point exception flags, at the positions the x87 status word
// and the SSE control and status register keep them. Invalid operation,
// division by zero and overflow are the calculator's faults; the others are
// silent.
enum FaultFlag : unsigned {
    kInvalidFlag = 0x01,
    kDenormalFlag = 0x02,
    kZeroDivideFlag = 0x04,
    kOverflowFlag = 0x08,
    kUnderflowFlag = 0x10,
    kInexactFlag = 0x20,
};
inline constexpr unsigned kFaultFlags = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;

} // namespace humidity::extended
