#include "operand_source.h"

#include <algorithm>
#include <bit>

namespace humidity::extended::testing {

namespace {

using Wide = unsigned __int128;

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuiet = std::uint64_t{1} << 62;
constexpr int kMinExponent = 1 - kExponentBias;
constexpr int kMaxExponent = kExponentBias;
constexpr int kDoubleMinExponent = -1022;
constexpr int kDoubleMaxExponent = 1023;
constexpr int kDoubleSubnormalExponent = -1074; // of the smallest subnormal double

std::uint16_t signField(bool negative)
{
    return negative ? kSignBit : 0;
}

// The exponent of a value as its encoding gives it, normalised for
// subnormals; a guess near the top for infinities and NaNs.
int exponentOf(ExtendedBits bits)
{
    const int biased = bits.signAndExponent & kExponentMask;
    if (biased == 0)
        return bits.significand == 0 ? 0 : kMinExponent - std::countl_zero(bits.significand);
    return biased - kExponentBias;
}

bool isFinite(ExtendedBits bits)
{
    return (bits.signAndExponent & kExponentMask) != kExponentMask;
}

// The inverse of an odd number modulo 2^64, by Newton's iteration.
std::uint64_t inverse(std::uint64_t odd)
{
    std::uint64_t x = odd;
    for (int i = 0; i < 5; ++i)
        x *= 2 - odd * x;
    return x;
}

std::uint64_t lowBits(int count)
{
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// A significand with `bits` significant bits at the top, the last one set.
std::uint64_t sparse(std::uint64_t random, int bits)
{
    return (random | kTop | std::uint64_t{1} << (64 - bits)) & ~lowBits(64 - bits);
}

} // namespace

ExtendedBits OperandSource::encode(bool negative, int exponent, std::uint64_t significand)
{
    exponent = std::min(exponent, kMaxExponent);
    if (exponent >= kMinExponent)
        return {significand, static_cast<std::uint16_t>(signField(negative) | (exponent + kExponentBias))};
    const int shift = kMinExponent - exponent;
    const std::uint64_t kept = shift >= 64 ? 0 : significand >> shift;
    return {std::max<std::uint64_t>(kept, 1), signField(negative)};
}

std::uint64_t OperandSource::encodeDouble(bool negative, int exponent, std::uint64_t significand)
{
    const std::uint64_t sign = negative ? kTop : 0;
    exponent = std::clamp(exponent, kDoubleSubnormalExponent, kDoubleMaxExponent);
    if (exponent >= kDoubleMinExponent)
        return sign | static_cast<std::uint64_t>(exponent + 1023) << 52 | ((significand >> 11) & lowBits(52));
    return sign | std::max<std::uint64_t>(significand >> (11 + kDoubleMinExponent - exponent), 1);
}

std::uint64_t OperandSource::significand()
{
    const std::uint64_t r = next();
    switch (between(0, 11)) {
    case 0:
        return kTop;
    case 1:
        return ~std::uint64_t{0};
    case 2:
        return kTop | 1;
    case 3:
        return ~std::uint64_t{1};
    case 4: { // a halfway pattern at some position, or one unit either side
        const int position = between(0, 62);
        const std::uint64_t tie = ((r | kTop) & ~lowBits(position + 1)) | std::uint64_t{1} << position;
        return std::max(tie + static_cast<std::uint64_t>(between(-1, 1)), kTop);
    }
    case 5: // a few bits
        return kTop | (r & next());
    case 6: // a run of ones, to carry into the next binade
    {
        const int ones = between(0, 63);
        return ~lowBits(ones) | (r & lowBits(between(0, 63)));
    }
    case 7: // representable as a double
        return (r | kTop) & ~lowBits(11);
    default:
        return r | kTop;
    }
}

int OperandSource::exponent()
{
    switch (between(0, 9)) {
    case 0:
        return between(kMaxExponent - 70, kMaxExponent);
    case 1:
        return between(kMinExponent - 66, kMinExponent + 70);
    case 2:
        return between(kDoubleMaxExponent - 3, kDoubleMaxExponent + 2);
    case 3:
        return between(kDoubleSubnormalExponent - 3, kDoubleMinExponent + 2);
    case 4:
    case 5:
        return between(-70, 70);
    default:
        return between(kMinExponent - 64, kMaxExponent);
    }
}

int OperandSource::resultExponent()
{
    switch (between(0, 2)) {
    case 0:
        return kMaxExponent + between(-2, 1);
    case 1:
        return kMinExponent + between(-130, 2);
    default:
        return between(-70, 70);
    }
}

int OperandSource::exponentNear(int exponent)
{
    static constexpr int kShifts[] = {0, 1, 2, 63, 64, 65, 66};
    int delta = 0;
    switch (between(0, 3)) {
    case 0:
    case 1:
        delta = kShifts[between(0, 6)];
        break;
    case 2:
        delta = between(0, 70);
        break;
    default:
        delta = between(0, 200);
    }
    return exponent + (sign() ? delta : -delta);
}

ExtendedBits OperandSource::extended()
{
    const bool negative = sign();
    const std::uint16_t top = signField(negative) | kExponentMask;
    const int kind = between(0, 99);
    if (kind < 3)
        return {0, signField(negative)};
    if (kind < 6)
        return {kTop, top};
    if (kind < 10) // quiet NaN, often the default one
        return {chance(25) ? kTop | kQuiet : kTop | kQuiet | shortRandom(2), top};
    if (kind < 14) // signalling NaN
        return {kTop | std::max<std::uint64_t>(shortRandom(2), 1), top};
    if (kind < 16) { // unsupported: unnormal, pseudo-infinity, pseudo-NaN
        const std::uint64_t r = next() >> 1;
        switch (between(0, 2)) {
        case 0:
            return {r, static_cast<std::uint16_t>(signField(negative) | between(1, kExponentMask - 1))};
        case 1:
            return {0, top};
        default:
            return {std::max<std::uint64_t>(r, 1), top};
        }
    }
    if (kind < 17) // pseudo-denormal
        return {kTop | (next() >> 1), signField(negative)};
    if (kind < 27) { // subnormal, the smallest and the largest among them
        switch (between(0, 3)) {
        case 0:
            return {1, signField(negative)};
        case 1:
            return {~kTop, signField(negative)};
        default: {
            const std::uint64_t s = significand();
            return {std::max<std::uint64_t>(s >> between(1, 63), 1), signField(negative)};
        }
        }
    }
    const int e = exponent();
    return encode(negative, e, significand());
}

ExtendedBits OperandSource::forDoubleRounding()
{
    if (chance(20))
        return extended();
    int e = 0;
    switch (between(0, 3)) {
    case 0: // the overflow edge
        e = between(kDoubleMaxExponent - 1, kDoubleMaxExponent + 1);
        break;
    case 1: // the underflow edge and the subnormal range below it
        e = between(kDoubleSubnormalExponent - 2, kDoubleMinExponent + 1);
        break;
    default:
        e = exponent();
    }
    // The bit rounding to a double looks at first, for this exponent.
    const int roundBit = 10 + std::clamp(kDoubleMinExponent - e, 0, 54);
    std::uint64_t s = significand();
    if (chance(50) && roundBit < 63) {
        s = ((s | kTop) & ~lowBits(roundBit + 1)) | std::uint64_t{1} << roundBit;
        s += static_cast<std::uint64_t>(between(-1, 1));
        if (chance(20)) // all ones above: rounding up carries into the next binade
            s |= ~lowBits(roundBit + 1);
    }
    return encode(sign(), e, s | kTop);
}

std::uint64_t OperandSource::doubleBits()
{
    const bool negative = sign();
    const std::uint64_t signBit = negative ? kTop : 0;
    const std::uint64_t r = next();
    switch (between(0, 15)) {
    case 0:
        return signBit;
    case 1:
        return signBit | 0x7FF0000000000000;
    case 2:
        return signBit | 0x7FF8000000000000 | (r & lowBits(between(0, 51)));
    case 3:
        return signBit | 0x7FF0000000000000 | std::max<std::uint64_t>(r & lowBits(between(1, 51)), 1);
    case 4:
        return signBit | std::max<std::uint64_t>(r & lowBits(between(1, 52)), 1);
    case 5:
        return signBit | (std::uint64_t{1} << 52);
    case 6:
        return signBit | 0x7FEFFFFFFFFFFFFF;
    case 7:
    case 8:
    {
        const int e = between(-70, 70);
        return encodeDouble(negative, e, significand());
    }
    default: {
        const int e = between(kDoubleSubnormalExponent, kDoubleMaxExponent);
        return encodeDouble(negative, e, significand());
    }
    }
}

std::uint64_t OperandSource::doubleFrom(ExtendedBits value)
{
    const bool negative = (value.signAndExponent & kSignBit) != 0;
    const int biased = value.signAndExponent & kExponentMask;
    if (chance(20) || (biased != 0 && !(value.significand & kTop)))
        return doubleBits();
    if (biased == kExponentMask) { // infinity or NaN, quiet or signalling as it was
        const std::uint64_t fraction = (value.significand >> 11) & lowBits(52);
        const bool nan = (value.significand << 1) != 0;
        return (negative ? kTop : 0) | 0x7FF0000000000000 | (nan ? std::max<std::uint64_t>(fraction, 1) : 0);
    }
    if (value.significand == 0)
        return negative ? kTop : 0;
    const int shift = std::countl_zero(value.significand);
    return encodeDouble(negative, exponentOf(value), value.significand << shift);
}

std::int32_t OperandSource::integer()
{
    switch (between(0, 5)) {
    case 0:
        return 0;
    case 1:
        return chance(50) ? INT32_MIN : INT32_MAX;
    case 2:
        return between(-1000, 1000);
    default: {
        const auto magnitude = static_cast<std::uint32_t>(shortRandom(32));
        return static_cast<std::int32_t>(sign() ? 0u - magnitude : magnitude);
    }
    }
}

std::uint64_t OperandSource::shortRandom(int leastShift)
{
    const int shift = between(leastShift, 63);
    return next() >> shift;
}

ExtendedBits OperandSource::finite(int exponent, std::uint64_t significand)
{
    const bool negative = sign();
    return encode(negative, exponent, significand);
}

ExtendedBits OperandSource::finite(int exponent)
{
    const bool negative = sign();
    return encode(negative, exponent, significand());
}

ExtendedBits OperandSource::mirrored(ExtendedBits a)
{
    if (chance(50))
        a.signAndExponent ^= kSignBit;
    return a;
}

OperandPair OperandSource::forSum()
{
    const ExtendedBits a = extended();
    switch (between(0, 9)) {
    case 0:
    case 1:
    case 2:
        return {a, extended()};
    case 3:
    case 4: { // the second operand a few units from the first: cancellation
        if (!isFinite(a) || a.significand == 0)
            return {a, extended()};
        const int shift = std::countl_zero(a.significand);
        const std::uint64_t s = std::max<std::uint64_t>((a.significand << shift) + static_cast<std::uint64_t>(between(-3, 3)), kTop);
        const int offset = chance(80) ? 0 : between(-1, 1);
        return {a, finite(exponentOf(a) + offset, s)};
    }
    case 5:
    case 6: { // an exact tie, or one unit either side, below the last place
        const int e = exponent();
        const int shift = between(1, 66);
        std::uint64_t s = significand();
        if (shift <= 64)
            s = ((s | kTop) & ~lowBits(shift)) | std::uint64_t{1} << (shift - 1);
        s = std::max(s + static_cast<std::uint64_t>(between(-1, 1)), kTop);
        return {finite(e), finite(e - shift, s)};
    }
    case 7:
    case 8: {
        const int e = isFinite(a) ? exponentOf(a) : exponent();
        return {a, finite(exponentNear(e))};
    }
    default:
        return {a, mirrored(a)};
    }
}

// a·b with its bits past the rounding position exactly half a unit, or a
// unit of the last bit either side: b solved for modulo 2^(j+1).
OperandPair OperandSource::productTie()
{
    const std::uint64_t b = significand();
    const int zeros = std::countr_zero(b);
    const int j = std::max(chance(70) ? between(62, 63) : between(0, 63), zeros);
    std::uint64_t target = std::uint64_t{1} << j;
    if (zeros < j && chance(60)) {
        const std::uint64_t unit = std::uint64_t{1} << zeros;
        target = sign() ? target + unit : target - unit;
    }
    const int solvedBits = j + 1 - zeros;
    const std::uint64_t solved = ((target >> zeros) * inverse(b >> zeros)) & lowBits(solvedBits);
    const std::uint64_t a = ((next() | kTop) & ~lowBits(solvedBits)) | solved;
    if (!(a & kTop))
        return {finite(exponent()), finite(exponent(), b)};
    const int ea = between(-70, 70);
    int eb = between(-70, 70);
    if (chance(40))
        eb = (chance(50) ? kMaxExponent : kMinExponent) - ea;
    eb += between(-1, 1);
    return {finite(ea, a), finite(eb, b)};
}

// Two short significands whose product's lowest bit lands, once the result
// is subnormal, exactly on the rounding position (or one place either side).
OperandPair OperandSource::subnormalProductTie()
{
    const int aBits = between(1, 63);
    const std::uint64_t a = sparse(next(), aBits);
    const int bBits = between(1, 64 - aBits);
    const std::uint64_t b = sparse(next(), bBits);
    const Wide product = Wide{a} * b;
    const auto low = static_cast<std::uint64_t>(product);
    const int lowest = low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<std::uint64_t>(product >> 64));
    const int exponentSum = kMinExponent + 62 - lowest + between(-1, 1);
    const int ea = between(-200, -100);
    return {finite(ea, a), finite(exponentSum - ea, b)};
}

OperandPair OperandSource::forProduct()
{
    switch (between(0, 9)) {
    case 0:
    case 1:
        return {extended(), extended()};
    case 2:
    case 3:
    case 4: { // exponents summing to the edges of the range
        const int ea = exponent();
        return {finite(ea), finite(resultExponent() - ea)};
    }
    case 5:
    case 6:
        return productTie();
    case 7:
        return subnormalProductTie();
    case 8: {
        const ExtendedBits a = extended();
        return {a, finite(exponentNear(-exponentOf(a)))};
    }
    default: {
        const ExtendedBits a = extended();
        return {a, mirrored(a)};
    }
    }
}

// a = q·b exactly for a short quotient q, its last bit placed on, or one
// place either side of, the rounding position of a subnormal result, or
// anywhere.
OperandPair OperandSource::exactQuotient()
{
    const int quotientBits = between(1, 63);
    const std::uint64_t q = sparse(next(), quotientBits);
    const int divisorBits = between(1, 64 - quotientBits);
    const std::uint64_t b = sparse(next(), divisorBits);
    const Wide product = Wide{q} * b;
    const int leading = product >> 127 ? 0 : 1;
    const auto a = static_cast<std::uint64_t>((product << leading) >> 64);
    const int lowest = std::countr_zero(q);
    const int eq = chance(60) ? kMinExponent - lowest - 1 + between(-1, 1) : exponent();
    const int eb = between(70, 140); // keeps a normal when the quotient is subnormal
    return {finite(eq + eb + 1 - leading, a), finite(eb, b)};
}

// a/b within a unit of the last bit of a quotient's halfway point: a is
// H·b / 2^65 cut to 64 bits, H = 2h + 1 a 65-bit halfway significand.
OperandPair OperandSource::nearHalfwayQuotient()
{
    const std::uint64_t b = significand();
    const std::uint64_t h = next() | kTop;
    const Wide scaled = Wide{h} * b + (b >> 1); // H·b / 2, within a half
    const bool carry = (scaled >> 127) != 0;
    std::uint64_t a = static_cast<std::uint64_t>(scaled >> (carry ? 64 : 63));
    a += static_cast<std::uint64_t>(between(-1, 1));
    const int eb = between(-70, 70);
    int ea = between(-70, 70);
    if (chance(30))
        ea = eb + (chance(50) ? kMaxExponent : kMinExponent);
    ea += between(-1, 1);
    return {finite(ea, std::max(a, kTop)), finite(eb, b)};
}

OperandPair OperandSource::forQuotient()
{
    switch (between(0, 9)) {
    case 0:
    case 1:
        return {extended(), extended()};
    case 2:
    case 3: { // exponents differing by the edges of the range
        const int eb = exponent();
        return {finite(resultExponent() + eb), finite(eb)};
    }
    case 4:
    case 5:
        return exactQuotient();
    case 6:
    case 7:
        return nearHalfwayQuotient();
    case 8: {
        const ExtendedBits a = extended();
        return {a, finite(exponentNear(exponentOf(a)))};
    }
    default: {
        const ExtendedBits a = extended();
        return {a, mirrored(a)};
    }
    }
}

OperandPair OperandSource::forComparison()
{
    const ExtendedBits a = extended();
    switch (between(0, 9)) {
    case 0:
    case 1:
    case 2:
        return {a, extended()};
    case 3:
    case 4:
        return {a, mirrored(a)};
    case 5: // the same value in another encoding: a pseudo-denormal and its normal twin, ±0
        if ((a.signAndExponent & kExponentMask) == 0 && (a.significand & kTop))
            return {a, {a.significand, static_cast<std::uint16_t>(a.signAndExponent | 1)}};
        return {{0, signField(sign())}, {0, signField(sign())}};
    default: { // neighbours
        ExtendedBits b = a;
        b.significand += static_cast<std::uint64_t>(between(-1, 1));
        if (chance(30))
            b.signAndExponent = static_cast<std::uint16_t>(b.signAndExponent + between(-1, 1));
        return {a, b};
    }
    }
}

} // namespace humidity::extended::testing
