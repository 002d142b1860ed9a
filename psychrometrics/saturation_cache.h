#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "psychrometrics/psychrometrics.h"

namespace humidity {

// Remembers saturation vapour pressures by temperature. Logged readings
// repeat a few hundred temperatures (one decimal over the year's range), and
// each evaluation costs several extended-precision powers, so a small table
// saves most of the work of a long batch. Each slot holds two temperatures,
// the one used last first: a few hundred temperatures hashed into a table
// with one in a slot would share some slots and, taking turns, recompute
// each other (some 4 % of a batch's look-ups), where three to a slot are
// rare. The values are those the function returns, bit for bit; faults are
// not remembered and so recur.
template <double (*Saturation)(double)>
class SaturationCache {
public:
    double operator()(double temperature)
    {
        const auto key = __builtin_bit_cast(std::uint64_t, temperature);
        std::array<Entry, 2>& slot = slots_[(key * 0x9E3779B97F4A7C15ull) >> (64 - kIndexBits)];
        if (slot[0].filled && slot[0].key == key)
            return slot[0].value;
        if (!slot[1].filled || slot[1].key != key)
            slot[1] = {key, Saturation(temperature), true};
        std::swap(slot[0], slot[1]);
        return slot[0].value;
    }

private:
    static constexpr int kIndexBits = 12;
    struct Entry {
        std::uint64_t key = 0;
        double value = 0;
        bool filled = false;
    };
    std::array<std::array<Entry, 2>, std::size_t{1} << kIndexBits> slots_{};
};

using SaturationVapourPressureCache = SaturationCache<SaturationVapourPressure>;
using IceSaturationVapourPressureCache = SaturationCache<SaturationVapourPressureOverIce>;

} // namespace humidity
