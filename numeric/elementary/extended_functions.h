#pragma once

#include "numeric/elementary/elementary.h"
#include "numeric/extended/faults.h"

// 10^x and log10 x of the number type the formulas compute in. An invalid
// operation, a division by zero or an overflow ends the computation there,
// as a checked step does.
namespace humidity::elementary {

inline extended::Extended powerOfTen(extended::Extended x)
{
    const Rounded result = powerOfTen(x.bits());
    extended::throwOnFault(result.flags);
    return extended::Extended(result.value);
}

inline extended::Extended logarithmTen(extended::Extended x)
{
    const Rounded result = logarithmTen(x.bits());
    extended::throwOnFault(result.flags);
    return extended::Extended(result.value);
}

} // namespace humidity::elementary
