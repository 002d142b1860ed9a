#pragma once

#include "platform/extended/extended_format.h"

// 10^x and log10 x correctly rounded to the 80-bit extended format: the
// exact value rounded once, to nearest, by the same integer arithmetic on
// every processor, so that every system gives the same bits.
namespace humidity::elementary {

struct Rounded {
    extended::ExtendedBits value;
    unsigned flags = 0; // the extended::FaultFlag bits the operation raises
};

Rounded powerOfTen(extended::ExtendedBits x);
Rounded logarithmTen(extended::ExtendedBits x);

} // namespace humidity::elementary
