#pragma once

#include "numeric/elementary/elementary.h"
#include "numeric/elementary/detail/fixed_point.h"
#include "numeric/elementary/detail/limbs.h"
#include "numeric/elementary/detail/operand.h"

#include <algorithm>
#include <optional>

namespace humidity::elementary {

// A real result known to lie within `error` units of the last place either
// side of value × 2^exponent (with the sign given), value below 2^(64N−1).
template <int N>
struct Approximation {
    Limbs<N> value;
    std::uint64_t error = 0;
    int exponent = 0;
    bool negative = false;
};

namespace rounding {

inline constexpr int kSmallestSubnormalExponent = 1 - extended::kExponentBias - 63;
inline constexpr int kSmallestNormalExponent = 1 - extended::kExponentBias;

// The rounding to nearest at bit `place` (the result's last place) that
// every value of [low, high] shares: none when a halfway point lies within,
// ends included, since the result is irrational and could lie either side.
template <int N>
std::optional<unsigned __int128> commonNearestAt(const Limbs<N>& low, const Limbs<N>& high, int place)
{
    // Halfway points become multiples of 2^place.
    const auto half = Limbs<N>::shifted(1, place - 1);
    const Limbs<N> lowUp = low + half;
    const Limbs<N> rounded = lowUp.template bitsFrom<N>(place);
    if (!(rounded == (high + half).template bitsFrom<N>(place)) || !lowUp.anyBitBelow(place))
        return std::nullopt;
    return (static_cast<unsigned __int128>(rounded.limb[1]) << 64) | rounded.limb[0];
}

} // namespace rounding

// The correctly rounded result in the 80-bit format, normal, subnormal, zero
// or infinite, with its flags, when every value the approximation allows
// rounds the same way; nothing when a halfway point between two numbers of
// the format, or a power of two, lies within its error.
template <int N>
std::optional<Rounded> roundCorrectly(const Approximation<N>& approximation)
{
    using namespace rounding;
    using namespace extended;
    const auto error = Limbs<N>::shifted(approximation.error, 0);
    if (!(error < approximation.value))
        return std::nullopt;
    const Limbs<N> low = approximation.value - error;
    const Limbs<N> high = approximation.value + error;
    const int top = low.highestBit();
    if (high < approximation.value || high.highestBit() != top)
        return std::nullopt;
    const auto sign = static_cast<std::uint16_t>(approximation.negative ? kSignBit : 0);
    // 64 bits, fewer below the normal range.
    const int place = std::max(top - 63, kSmallestSubnormalExponent - approximation.exponent);
    if (place <= 0)
        return std::nullopt; // the approximations always carry more bits than the format
    if (place > top + 1) // below half the smallest subnormal
        return Rounded{{0, sign}, kUnderflowFlag | kInexactFlag};
    const auto rounded = commonNearestAt(low, high, place);
    if (!rounded)
        return std::nullopt;
    unsigned flags = kInexactFlag;
    const int leadingExponent = top + approximation.exponent;
    if (leadingExponent < kSmallestNormalExponent) {
        // Tiny after rounding to 64 bits with an unbounded exponent, as the
        // x87 unit decides underflow: only just below the normal range can
        // that rounding reach it.
        const auto unbounded = leadingExponent == kSmallestNormalExponent - 1 ? commonNearestAt(low, high, top - 63)
                                                                                : rounded;
        if (!unbounded)
            return std::nullopt;
        if (*unbounded >> 64 == 0)
            flags |= kUnderflowFlag;
    }
    std::uint64_t significand = static_cast<std::uint64_t>(*rounded);
    int biased = place + approximation.exponent + 63 + kExponentBias;
    if (*rounded >> 64) { // rounded up to the next power of two
        significand = std::uint64_t{1} << 63;
        ++biased;
    }
    if (!(significand >> 63)) // subnormal
        biased = 0;
    if (biased >= kExponentMask)
        return Rounded{{kPositiveInfinity.significand, static_cast<std::uint16_t>(sign | kExponentMask)},
                       kOverflowFlag | kInexactFlag};
    return Rounded{{significand, static_cast<std::uint16_t>(sign | biased)}, flags};
}

// The fast evaluations' rounding test, in one 128-bit word: the correctly
// rounded result when it is normal and every value the approximation allows
// rounds to it; nothing otherwise, leaving the results whose flags say more
// than inexact (subnormal, zero, infinite) to roundCorrectly, which agrees
// with it wherever it decides. For approximations of 65 to 127 bits, so
// that the result's last place lies in the low half.
inline std::optional<Rounded> roundNormal(const Approximation<2>& approximation)
{
    using namespace extended;
    const Fixed value = Fixed{approximation.value.limb[1]} << 64 | approximation.value.limb[0];
    const std::uint64_t error = approximation.error;
    if (value <= error)
        return std::nullopt;
    const Fixed low = value - error;
    const int leadingZeros = std::countl_zero(highHalf(low));
    if (highHalf(low) == 0 || std::countl_zero(highHalf(value + error)) != leadingZeros)
        return std::nullopt;
    int biased = 127 - leadingZeros + approximation.exponent + kExponentBias;
    if (biased < 1 || biased >= kExponentMask)
        return std::nullopt;
    // Halfway points become multiples of 2^place, and none lies within when
    // low's distance past the last one is neither 0 nor 2^place − 2 error
    // or more (the result is irrational and could lie either side).
    const int place = 64 - leadingZeros;
    const Fixed lowUp = low + (std::uint64_t{1} << (place - 1));
    const std::uint64_t cell = (std::uint64_t{1} << place) - 1;
    const std::uint64_t past = lowHalf(lowUp) & cell;
    if (past == 0 || past + 2 * Fixed{error} > cell)
        return std::nullopt;
    std::uint64_t significand = lowHalf(lowUp) >> place | highHalf(lowUp) << (64 - place);
    if (highHalf(lowUp) >> place) { // rounded up to the next power of two
        significand = std::uint64_t{1} << 63;
        if (++biased == kExponentMask)
            return std::nullopt;
    }
    const auto sign = static_cast<std::uint16_t>(approximation.negative ? kSignBit : 0);
    return Rounded{{significand, static_cast<std::uint16_t>(sign | biased)}, kInexactFlag};
}

} // namespace humidity::elementary
