#pragma once

#include "numeric/extended/extended_format.h"

#include <cstring>

// On x86 a long double's first ten bytes are the 80-bit format's fields, so
// the unit's and the C library's results compare with the integer ones bit
// for bit.
namespace humidity {

inline long double toLongDouble(extended::ExtendedBits x)
{
    long double value = 0;
    std::memcpy(&value, &x.significand, sizeof x.significand);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof x.significand, &x.signAndExponent, sizeof x.signAndExponent);
    return value;
}

inline extended::ExtendedBits toBits(long double value)
{
    extended::ExtendedBits x;
    std::memcpy(&x.significand, &value, sizeof x.significand);
    std::memcpy(&x.signAndExponent, reinterpret_cast<const char*>(&value) + sizeof x.significand,
                sizeof x.signAndExponent);
    return x;
}

} // namespace humidity
