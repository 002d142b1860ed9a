#include "numeric/elementary/detail/evaluation.h"
#include "numeric/elementary/detail/fixed_point.h"
#include "numeric/elementary/detail/logarithm_reduction.h"
#include "numeric/elementary/detail/tables.h"

#include <bit>

// log10 x's first evaluation, in 128-bit fixed point: some sixteen 64-bit
// products (the evaluation in two limbs takes over fifty), with an error
// bound that the rounding test then allows for.
//
// Both ways of the multi-limb evaluation (logarithm_reduction.h) take
// log10(1 ± v) = ±v u(∓v), 0 < v ≤ 2^-12 (1 + 2^-11), of the series
// u(w) = Σ a_k w^k, a_k = 1 / ((k + 1) ln 10), here to k = 7:
//   x = y 2^e away from 1: log10 x = e log10 2 − log10 r1 − log10 r2 + z u(−z),
//     summed with 114 fraction bits (e log10 2 < 2^13);
//   x = 1 ± d near 1: log10 x = ±d u(∓d), relative.
//
// The series' error. Stored values are the leading 128 bits of ones rounded
// to nearest at many more, within 1.01 units of their last place; V =
// ⌊v 2^75⌋, exact near 1 (d is a 52-bit whole number times 2^-63 or 2^-64)
// and otherwise short of v by less than 2^-75, and v itself exact (v 2^128)
// beside it:
//   truncation: the terms from a8 v^8 on alternate and shrink, or, for
//     1 − d, sum to less than a8 d^8 / (1 − d): below 2^-96 (1 + 2^-11)^8 a8
//     < 0.776 × 2^-100 (a8 < 2^-4.373);
//   w3 = a3 + …  + a7 (∓v)^4 by Horner's rule on V with 67 fraction bits:
//     each coefficient within half a unit, each step's product rounded down
//     by less than 1, and V's shortfall times what it multiplies (2^-75 ×
//     2^-3.5) and v times the error so far (2^-12 × 1.51 units) less than
//     0.005: within 1.51 × 2^-67 of w3;
//   w2 = a2 ∓ V w3 with 130 fraction bits, the product exact and rounded
//     down once: V's shortfall 2^-75 × w3 (< 2^-3.2) < 0.871 × 2^-78, v times
//     w3's error 2^-12 × 1.51 × 2^-67 < 0.756 × 2^-78, the coefficient and the
//     rounding less than 2^-128: within 1.63 × 2^-78 of w2, 0.76 × 2^-78 near
//     1;
//   w1 = a1 ∓ v w2 with 130 fraction bits, v exact: v times w2's error,
//     below 1.631 × 2^-90 (0.761 × 2^-90 near 1), and highProduct's 3 units
//     and the coefficient's half: within 1.632 × 2^-90 of w1 (0.762 × 2^-90);
//   u = a0 ∓ v w1 with 129 fraction bits: v times w1's error, below
//     0.409 × 2^-100 (0.191 × 2^-100), highProduct's 3 units of 2^-130 and the
//     shift's rounding down less than 2.5 units of 2^-129, the coefficient's
//     half: with the truncation within 1.19 × 2^-100 of u(∓v) (0.97 × 2^-100
//     near 1).
//
// Away from 1, in units of 2^-114: z u within z × 1.19 × 2^-100 + 3 × 2^-129
// (highProduct, 129 fraction bits) < 4.77 units; the tables' logarithms
// within 1.01 × 2^-126 each and the sum's shift by 3 rounding down by less
// than 2^-126, together below 0.001; the shift by 12 of log10 y rounding
// down by less than 1; e log10 2, its constant within 1.01 × 2^-126, off by
// less than 16445 × 1.01 × 2^-12 = 4.06 for the largest |e|, and its shift
// rounding down by less than 1. In all below 10.9 units, and the rounding
// test takes 16.
//
// Near 1, relative: u(∓d) ≥ a0 − 2^-12 a1 > 0.4342, so its error is below
// 0.97 × 2^-100 / 0.4342 < 2^-98.84 of it; d u's product by the whole number
// d normalised is exact, and shifted to below 2^127 rounds down by less than
// a unit: below 1 + 2^127 × 2^-98.84 < 2^28.2 units, and the rounding test
// takes 2^29.
namespace humidity::elementary {

namespace {

constexpr int kNarrowBits = 75; // of V: v 2^75 < 2^64
constexpr int kWideBits = 128;  // of v beside it
constexpr int kTableBits = 126; // the tables' fraction bits
constexpr int kResultBits = 114;
constexpr int kTail = tables::kFastLogarithmTailScale;
constexpr int kThird = tables::kFastLogarithmHeadScales[2];
constexpr int kSecond = tables::kFastLogarithmHeadScales[1];
constexpr int kFirst = tables::kFastLogarithmHeadScales[0];

constexpr std::uint64_t kFastLogarithmError = 16;
constexpr std::uint64_t kFastNearOneError = std::uint64_t{1} << 29;

// u(−v) when alternating, else u(v), with kFirst fraction bits. Each partial
// sum stays positive: what is taken off is v times at most the next
// coefficient, far below the coefficient it is taken from.
template <bool Alternating>
Fixed series(Fixed wide, std::uint64_t narrow)
{
    const auto add = [](auto sum, auto term) { return Alternating ? sum - term : sum + term; };
    std::uint64_t w3 = tables::kFastLogarithmTail[4];
    for (int k = 3; k >= 0; --k)
        w3 = add(tables::kFastLogarithmTail[k], highProduct(narrow, w3) >> (kNarrowBits - 64));
    const Fixed w2 = add(leadingBits(tables::kFastLogarithmHead[2]), (Fixed{narrow} * w3) >> (kNarrowBits + kTail - kThird));
    const Fixed w1 = add(leadingBits(tables::kFastLogarithmHead[1]), highProduct(wide, w2) >> (kThird - kSecond));
    return add(leadingBits(tables::kFastLogarithmHead[0]), highProduct(wide, w1) >> (kSecond - kFirst));
}

Approximation<2> nearOneFast(const NearOne& near)
{
    const Fixed wide = Fixed{near.d} << (kWideBits - near.shift);
    const std::uint64_t narrow = near.d << (kNarrowBits - near.shift);
    const Fixed u = near.below ? series<false>(wide, narrow) : series<true>(wide, narrow);
    // d u = d' 2^-(shift + leadingZeros) × u 2^-kFirst, d' = d normalised,
    // taken as ⌊d' u / 2^65⌋.
    const int leadingZeros = std::countl_zero(near.d);
    const Fixed product = highProduct(u, near.d << leadingZeros) >> 1;
    return {Limbs<2>{{lowHalf(product), highHalf(product)}}, kFastNearOneError,
            65 - near.shift - leadingZeros - kFirst, near.below};
}

} // namespace

Approximation<2> approximateLogarithmTenFast(const Operand& x)
{
    if (const auto near = nearOne(x))
        return nearOneFast(*near);

    const auto [first, second, z] = reduceLogarithm(x.significand);
    const Fixed wide = z << (kWideBits - kReducedFractionBits);
    const Fixed u = series<true>(wide, static_cast<std::uint64_t>(z >> (kReducedFractionBits - kNarrowBits)));
    const Fixed ofY = leadingBits(tables::kFirstReciprocalLogarithms[first]) +
                      leadingBits(tables::kSecondReciprocalLogarithms[second]) +
                      (highProduct(wide, u) >> (kWideBits + kFirst - 128 - kTableBits));

    // |e| log10 2 = |e| K 2^-126, K = K1 2^64 + K0: |e| K1 2^52 is whole at
    // 114 fraction bits, and below 2^128 for |e| < 2^15.
    const bool negative = x.exponent < 0;
    const auto e = static_cast<std::uint64_t>(negative ? -x.exponent : x.exponent);
    const Fixed k = leadingBits(tables::kLog10Of2);
    const Fixed ofTwo = ((Fixed{highHalf(k)} * e) << (64 - (kTableBits - kResultBits))) +
                        ((Fixed{lowHalf(k)} * e) >> (kTableBits - kResultBits));
    const Fixed ofYWide = ofY >> (kTableBits - kResultBits);
    const Fixed sum = negative ? ofTwo - ofYWide : ofTwo + ofYWide;
    return {Limbs<2>{{lowHalf(sum), highHalf(sum)}}, kFastLogarithmError, -kResultBits, negative};
}

} // namespace humidity::elementary
