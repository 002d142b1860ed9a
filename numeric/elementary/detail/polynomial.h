#pragma once

#include "numeric/elementary/detail/limbs.h"
#include "numeric/elementary/detail/tables.h"

#include <array>

namespace humidity::elementary {

// Σ c_k x^k, or Σ c_k (−x)^k when alternating, over the first Terms stored
// coefficients, for 0 ≤ x < 2^-11 and coefficients below 1, whose partial
// sums stay positive. By Estrin's scheme: each level pairs neighbouring terms,
// a + b x^(2^level), so that the products of a level do not wait for one
// another, a few levels deep where Horner's rule is Terms − 1 products deep.
//
// The error, in units of the last place: the coefficients within 1 each; each
// level adds at most 2 (its power of x within 1.0001 and the product's
// truncation 1) to what it pairs, times 1 + 2^-11. Within 1 + 2.01 levels,
// and the levels are ⌈log2 Terms⌉.
template <int N, int Terms, int Stored>
Limbs<N> evaluatePolynomial(const std::uint64_t (&coefficients)[Stored][tables::kTableLimbs], const Limbs<N>& x,
                            bool alternating)
{
    static_assert(Terms >= 2 && Terms <= Stored);
    std::array<Limbs<N>, (Terms + 1) / 2> sums;
    for (int i = 0; i < Terms / 2; ++i) {
        const auto even = Limbs<N>::leading(coefficients[2 * i]);
        const auto odd = multiplyFixed(Limbs<N>::leading(coefficients[2 * i + 1]), x);
        sums[i] = alternating ? even - odd : even + odd;
    }
    if (Terms % 2)
        sums[Terms / 2] = Limbs<N>::leading(coefficients[Terms - 1]);
    Limbs<N> power = x;
    for (int count = (Terms + 1) / 2; count > 1; count = (count + 1) / 2) {
        power = multiplyFixed(power, power);
        for (int i = 0; i < count / 2; ++i)
            sums[i] = sums[2 * i] + multiplyFixed(sums[2 * i + 1], power);
        if (count % 2)
            sums[count / 2] = sums[count - 1];
    }
    return sums[0];
}

// A bound on that error, with the terms left out (below half a unit), for
// that many terms: 1 + 2.01 levels + 0.5 ≤ 2 + 2 levels for up to 50 levels.
constexpr int polynomialError(int terms)
{
    int levels = 0;
    for (int width = 1; width < terms; width *= 2)
        ++levels;
    return 2 + 2 * levels;
}

} // namespace humidity::elementary
