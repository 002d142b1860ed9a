#pragma once

#include "numeric/elementary/elementary.h"
#include "numeric/elementary/detail/operand.h"
#include "numeric/elementary/detail/rounding.h"

// The evaluations behind powerOfTen and logarithmTen, open to the tests that
// check their error bounds and count how often each precision decides.
namespace humidity::elementary {

// The precisions, in limbs, of the successive evaluations of a Ziv loop:
// the fast one, then the slow ones for results too close to a halfway point.
inline constexpr int kPrecisions[] = {2, 4, 8};

struct Evaluation {
    Rounded result;
    int limbs = 0; // of the evaluation that decided; 0 for special and exact results
};

Evaluation evaluatePowerOfTen(extended::ExtendedBits x);
Evaluation evaluateLogarithmTen(extended::ExtendedBits x);

// 10^x for a finite x with 2^-68 ≤ |x| < 2^13.
template <int N>
Approximation<N> approximatePowerOfTen(const Operand& x);

// log10 x for a positive finite x other than 1 (the result's limbs are one
// more than the evaluation's: it has 13 bits before the point).
template <int N>
Approximation<N + 1> approximateLogarithmTen(const Operand& x);

// Tries each precision in turn; past the last, whose error is some 2^-440 of
// a unit in the last place, takes the nearest to its approximation. No
// argument is expected that close to a halfway point: by the usual estimate
// the closest of the format's ~2^80 arguments in range lies about 2^-80 of a
// unit away (the searches for double precision's worst cases bear it out).
template <typename Approximate>
Evaluation zivLoop(Approximate approximate)
{
    if (const auto rounded = roundCorrectly(approximate.template operator()<kPrecisions[0]>()))
        return {*rounded, kPrecisions[0]};
    if (const auto rounded = roundCorrectly(approximate.template operator()<kPrecisions[1]>()))
        return {*rounded, kPrecisions[1]};
    auto widest = approximate.template operator()<kPrecisions[2]>();
    if (const auto rounded = roundCorrectly(widest))
        return {*rounded, kPrecisions[2]};
    widest.error = 0;
    widest.value.limb[0] |= 1; // never exactly halfway: the result is irrational
    return {roundCorrectly(widest).value(), kPrecisions[2]};
}

} // namespace humidity::elementary
