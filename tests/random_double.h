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

// Uniform draws from a fixed seed by integer arithmetic, the same on every
// processor.
class FixedSeedDraws {
public:
    explicit FixedSeedDraws(std::uint64_t seed) : state_(seed) {}
    double uniform(double low, double high)
    {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return low + (high - low) * static_cast<double>(state_ >> 11) * 0x1p-53;
    }

private:
    std::uint64_t state_;
};

} // namespace humidity::testing
