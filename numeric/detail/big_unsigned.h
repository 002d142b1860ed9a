#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace humidity {

// base^0 to base^(count - 1), which must all be below 2^64.
template <std::uint64_t base, std::size_t count>
constexpr std::array<std::uint64_t, count> wordPowers()
{
    std::array<std::uint64_t, count> powers{1};
    for (std::size_t i = 1; i < count; ++i)
        powers[i] = powers[i - 1] * base;
    return powers;
}

// 5^27 is the largest power of five below 2^64.
inline constexpr auto kWordPowersOfFive = wordPowers<5, 28>();

// An unsigned integer of any size, for the exact conversions between decimal
// and binary numbers whose digits or exponents no machine word holds: a
// reading of thousands of digits, a subnormal number's exact decimal value.
// Only what those conversions take, by integer arithmetic alone so that every
// processor gives the same result.
class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    // Room for a number of that many bits, to grow to without moving.
    void reserve(std::int64_t bits) { limbs_.reserve(static_cast<std::size_t>(bits / 64 + 1)); }

    // this × factor + addend.
    void multiplyAdd(std::uint64_t factor, std::uint64_t addend);
    void multiplyByPowerOfFive(std::int64_t exponent);
    void shiftLeft(std::int64_t bits);
    // other must not exceed this.
    void subtract(const BigUnsigned& other);

    // Divides by divisor when the quotient is below 2^65, that is when this
    // has at most 64 bits more than divisor; this becomes the remainder.
    unsigned __int128 divideWithSmallQuotient(const BigUnsigned& divisor);

    bool isZero() const noexcept { return limbs_.empty(); }
    std::int64_t bitLength() const noexcept;
    // The 128 bits from bit `low` on: floor(this / 2^low) mod 2^128.
    unsigned __int128 bitsFrom(std::int64_t low) const noexcept;
    bool anyBitBelow(std::int64_t position) const noexcept;

    friend std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) noexcept;
    friend bool operator==(const BigUnsigned&, const BigUnsigned&) = default;

private:
    // this + other × factor × 2^(64 × limbOffset).
    void addMultiple(const BigUnsigned& other, std::uint64_t factor, std::size_t limbOffset);
    std::uint64_t limb(std::size_t index) const noexcept { return index < limbs_.size() ? limbs_[index] : 0; }
    void trim() noexcept;

    std::vector<std::uint64_t> limbs_; // least significant first, never a zero at the top
};

} // namespace humidity
