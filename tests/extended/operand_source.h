#pragma once

#include "numeric/extended/extended_format.h"

#include <cstdint>
#include <random>
#include <utility>

namespace humidity::extended::testing {

using OperandPair = std::pair<ExtendedBits, ExtendedBits>;

// Operands for comparing the extended types with the x87 unit, drawn from a
// fixed-seed integer generator, so the same seed gives the same operands on
// every system. Besides values across the whole range they aim at the edges
// where arithmetic goes wrong: zeros of both signs, subnormals and the
// smallest normal, the overflow and underflow edges of both the extended and
// the double format, exact halfway cases and one unit either side of them,
// carries into the next binade, infinities, quiet and signalling NaNs (equal
// payloads of opposite signs among them), the unit's unsupported encodings,
// cancellation, and alignment shifts past the 64 significand bits.
class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    ExtendedBits extended();
    // Values at the double format's edges and rounding positions.
    ExtendedBits forDoubleRounding();
    std::uint64_t doubleBits();
    std::int32_t integer();
    // A double close to an extended value (its significand cut to 53 bits,
    // its exponent kept where the double range allows), or some double.
    std::uint64_t doubleFrom(ExtendedBits value);
    // Doubles of every kind, and those of extended values.
    std::uint64_t forLoading() { return chance(50) ? doubleBits() : doubleFrom(extended()); }

    OperandPair forSum();
    OperandPair forProduct();
    OperandPair forQuotient();
    OperandPair forComparison();

private:
    std::uint64_t next() { return random_(); }
    int between(int low, int high) { return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1)); }
    bool chance(int inHundred) { return between(0, 99) < inHundred; }
    bool sign() { return (next() & 1) != 0; }

    // Every draw is a statement of its own or the sole draw of one: the order
    // in which a call's arguments are evaluated differs between compilers
    // and processors, and with it the operands.
    std::uint64_t shortRandom(int leastShift); // random bits, shifted right by leastShift to 63
    std::uint64_t significand();
    int exponent();
    int exponentNear(int exponent);
    // Where a product's or quotient's exponent should land: at the overflow
    // edge, at the underflow edge or below it, or in the middle.
    int resultExponent();
    // The value ±significand × 2^(exponent − 63), significand with bit 63
    // set, encoded: subnormal below the normal range (the smallest subnormal
    // where nothing is left), the largest finite exponent above it.
    static ExtendedBits encode(bool negative, int exponent, std::uint64_t significand);
    static std::uint64_t encodeDouble(bool negative, int exponent, std::uint64_t significand);
    // Of a random sign, and a random significand unless given.
    ExtendedBits finite(int exponent, std::uint64_t significand);
    ExtendedBits finite(int exponent);
    ExtendedBits mirrored(ExtendedBits a);
    OperandPair productTie();
    OperandPair subnormalProductTie();
    OperandPair exactQuotient();
    OperandPair nearHalfwayQuotient();

    std::mt19937_64 random_;
};

} // namespace humidity::extended::testing
