#include "numeric/detail/big_unsigned.h"

#include <algorithm>
#include <bit>

namespace humidity {

namespace {

using u128 = unsigned __int128;

} // namespace

BigUnsigned::BigUnsigned(std::uint64_t value)
{
    if (value != 0)
        limbs_.push_back(value);
}

void BigUnsigned::multiplyAdd(std::uint64_t factor, std::uint64_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint64_t& limb : limbs_) {
        const u128 product = static_cast<u128>(limb) * factor + carry;
        limb = static_cast<std::uint64_t>(product);
        carry = static_cast<std::uint64_t>(product >> 64);
    }
    if (carry != 0)
        limbs_.push_back(carry);
    trim();
}

void BigUnsigned::multiplyByPowerOfFive(std::int64_t exponent)
{
    constexpr auto kLargest = static_cast<std::int64_t>(kWordPowersOfFive.size() - 1);
    for (; exponent >= kLargest; exponent -= kLargest)
        multiplyAdd(kWordPowersOfFive.back(), 0);
    if (exponent > 0)
        multiplyAdd(kWordPowersOfFive[static_cast<std::size_t>(exponent)], 0);
}

void BigUnsigned::shiftLeft(std::int64_t bits)
{
    if (isZero() || bits == 0)
        return;
    const auto part = static_cast<unsigned>(bits % 64);
    if (part != 0) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs_) {
            const std::uint64_t next = limb >> (64 - part);
            limb = (limb << part) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(bits / 64), 0);
}

void BigUnsigned::subtract(const BigUnsigned& other)
{
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t subtrahend = other.limb(i);
        const std::uint64_t difference = limbs_[i] - subtrahend - borrow;
        borrow = (limbs_[i] < subtrahend || (limbs_[i] == subtrahend && borrow != 0)) ? 1 : 0;
        limbs_[i] = difference;
    }
    trim();
}

void BigUnsigned::addMultiple(const BigUnsigned& other, std::uint64_t factor, std::size_t limbOffset)
{
    if (limbs_.size() < other.limbs_.size() + limbOffset + 1)
        limbs_.resize(other.limbs_.size() + limbOffset + 1, 0);
    std::uint64_t carry = 0;
    std::size_t i = limbOffset;
    for (const std::uint64_t limb : other.limbs_) {
        const u128 sum = static_cast<u128>(limb) * factor + limbs_[i] + carry;
        limbs_[i++] = static_cast<std::uint64_t>(sum);
        carry = static_cast<std::uint64_t>(sum >> 64);
    }
    for (; carry != 0; ++i) {
        if (i == limbs_.size())
            limbs_.push_back(0);
        limbs_[i] += carry;
        carry = limbs_[i] < carry ? 1 : 0;
    }
    trim();
}

// The quotient comes from the top 64 bits of the divisor and the bits of this
// above the same place; what those leave out can make it at most four too
// large or one too small, so four less is never too large and a few
// subtractions of the divisor finish it.
u128 BigUnsigned::divideWithSmallQuotient(const BigUnsigned& divisor)
{
    const std::int64_t low = std::max<std::int64_t>(divisor.bitLength() - 64, 0);
    const u128 estimate = bitsFrom(low) / static_cast<std::uint64_t>(divisor.bitsFrom(low));
    u128 quotient = low == 0 ? estimate : estimate - std::min<u128>(estimate, 4);
    BigUnsigned product;
    product.reserve(divisor.bitLength() + 2 * 64);
    product.addMultiple(divisor, static_cast<std::uint64_t>(quotient), 0);
    product.addMultiple(divisor, static_cast<std::uint64_t>(quotient >> 64), 1);
    subtract(product);
    while (*this >= divisor) {
        subtract(divisor);
        ++quotient;
    }
    return quotient;
}

std::int64_t BigUnsigned::bitLength() const noexcept
{
    if (isZero())
        return 0;
    return static_cast<std::int64_t>(limbs_.size() * 64) - std::countl_zero(limbs_.back());
}

u128 BigUnsigned::bitsFrom(std::int64_t low) const noexcept
{
    const auto index = static_cast<std::size_t>(low / 64);
    const auto part = static_cast<unsigned>(low % 64);
    const u128 lower = (static_cast<u128>(limb(index + 1)) << 64) | limb(index);
    if (part == 0)
        return lower;
    return (lower >> part) | (static_cast<u128>(limb(index + 2)) << (128 - part));
}

bool BigUnsigned::anyBitBelow(std::int64_t position) const noexcept
{
    const auto whole = std::min(static_cast<std::size_t>(position / 64), limbs_.size());
    if (std::any_of(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole),
                    [](std::uint64_t limb) { return limb != 0; }))
        return true;
    const auto part = static_cast<unsigned>(position % 64);
    return part != 0 && (limb(whole) & ((std::uint64_t{1} << part) - 1)) != 0;
}

std::strong_ordering operator<=>(const BigUnsigned& a, const BigUnsigned& b) noexcept
{
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() <=> b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;)
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] <=> b.limbs_[i];
    return std::strong_ordering::equal;
}

void BigUnsigned::trim() noexcept
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

} // namespace humidity
