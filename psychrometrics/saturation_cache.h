#pragma once

#include <array>
#include <cstdint>

#include "psychrometrics/psychrometrics.h"

namespace humidity {

// Remembers saturation vapour pressures by temperature. Logged readings
// repeat a few hundred temperatures (one decimal over the year's range), and
// each evaluation costs several extended-precision powers, so a small table
// saves most of the work of a long batch. The values are those the function
// returns, bit for bit; faults are not remembered and so recur.
template <double (*Saturation)(double)>
class SaturationCache {
public:
    double operator()(double temperature)
    {
        const auto key = __builtin_bit_cast(std::uint64_t, temperature);
        Entry& entry = entries_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kIndexBits)];
        if (!entry.filled || entry.key != key) {
            entry.value = Saturation(temperature);
            entry.key = key;
            entry.filled = true;
        }
        return entry.value;
    }

private:
    static constexpr int kIndexBits = 12;
    struct Entry {
        std::uint64_t key = 0;
        double value = 0;
        bool filled = false;
    };
    std::array<Entry, std::size_t{1} << kIndexBits> entries_{};
};

using SaturationVapourPressureCache = SaturationCache<SaturationVapourPressure>;
using IceSaturationVapourPressureCache = SaturationCache<SaturationVapourPressureOverIce>;

} // namespace humidity
