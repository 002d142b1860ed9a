#include "numeric/elementary/detail/operand.h"

#include <bit>

namespace humidity::elementary {

using namespace extended;

namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

bool isSupportedInfinityOrNaN(ExtendedBits x)
{
    return (x.signAndExponent & kExponentMask) == kExponentMask && (x.significand & kIntegerBit) != 0;
}

} // namespace

Operand Operand::of(ExtendedBits x)
{
    Operand operand;
    operand.negative = (x.signAndExponent & kSignBit) != 0;
    const int biased = x.signAndExponent & kExponentMask;
    if (biased == kExponentMask || (biased != 0 && (x.significand & kIntegerBit) == 0)) {
        operand.kind = x.significand == kIntegerBit ? Kind::Infinity : Kind::NotANumber;
        return operand;
    }
    if (x.significand == 0) {
        operand.kind = Kind::Zero;
        return operand;
    }
    // Subnormals (and the pseudo-denormals with the integer bit set, worth
    // the same) have the smallest normal exponent less their leading zeros.
    const int leadingZeros = std::countl_zero(x.significand);
    operand.kind = Kind::Finite;
    operand.significand = x.significand << leadingZeros;
    operand.exponent = (biased == 0 ? 1 : biased) - kExponentBias - leadingZeros;
    return operand;
}

Rounded Operand::notANumberResult(ExtendedBits x)
{
    if (!isSupportedInfinityOrNaN(x))
        return {kDefaultNaN, kInvalidFlag};
    if (x.significand & kQuietBit)
        return {x, 0};
    return {{x.significand | kQuietBit, x.signAndExponent}, kInvalidFlag};
}

ExtendedBits wholeNumber(std::uint64_t n)
{
    if (n == 0)
        return {};
    const int leadingZeros = std::countl_zero(n);
    return {n << leadingZeros, static_cast<std::uint16_t>(kExponentBias + 63 - leadingZeros)};
}

} // namespace humidity::elementary
