#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace humidity::testing {

// Any finite double, every bit pattern alike.
inline double randomDouble(std::mt19937_64& random)
{
    for (;;) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            return value;
    }
}

} // namespace humidity::testing
