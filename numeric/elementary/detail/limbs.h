#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace humidity::elementary {

// An unsigned integer of N 64-bit limbs, least significant first, in plain
// integer arithmetic so that every processor gives the same bits. As a fixed
// point number it has 64N − 2 fraction bits and values below 4, unless the
// code that uses it says otherwise.
template <int N>
struct Limbs {
    std::array<std::uint64_t, N> limb{};

    static constexpr int kFractionBits = 64 * N - 2;

    // The leading N limbs of a value stored most significant limb first, as
    // the generated tables are.
    template <int Stored>
    static Limbs leading(const std::uint64_t (&stored)[Stored])
    {
        static_assert(N <= Stored);
        Limbs result;
        for (int i = 0; i < N; ++i)
            result.limb[N - 1 - i] = stored[i];
        return result;
    }

    // A whole number times 2^shift, shift ≥ 0 and the bits inside N limbs.
    static Limbs shifted(std::uint64_t value, int shift)
    {
        Limbs result;
        const int limb = shift / 64;
        const int bit = shift % 64;
        result.limb[limb] = value << bit;
        if (bit != 0 && limb + 1 < N)
            result.limb[limb + 1] = value >> (64 - bit);
        return result;
    }

    static Limbs one() { return shifted(1, kFractionBits); }

    friend bool operator==(const Limbs&, const Limbs&) = default;

    friend bool operator<(const Limbs& a, const Limbs& b)
    {
        for (int i = N - 1; i >= 0; --i)
            if (a.limb[i] != b.limb[i])
                return a.limb[i] < b.limb[i];
        return false;
    }

    // Modulo 2^64N, so that a difference of the right sign is exact.
    friend Limbs operator+(const Limbs& a, const Limbs& b)
    {
        Limbs sum;
        unsigned carry = 0;
        for (int i = 0; i < N; ++i) {
            const unsigned __int128 s = static_cast<unsigned __int128>(a.limb[i]) + b.limb[i] + carry;
            sum.limb[i] = static_cast<std::uint64_t>(s);
            carry = static_cast<unsigned>(s >> 64);
        }
        return sum;
    }

    friend Limbs operator-(const Limbs& a, const Limbs& b)
    {
        Limbs difference;
        unsigned borrow = 0;
        for (int i = 0; i < N; ++i) {
            const std::uint64_t d = a.limb[i] - b.limb[i];
            const unsigned nextBorrow = (a.limb[i] < b.limb[i]) | (d < borrow);
            difference.limb[i] = d - borrow;
            borrow = nextBorrow;
        }
        return difference;
    }

    Limbs negated() const { return Limbs{} - *this; }

    bool isZero() const { return *this == Limbs{}; }

    // The index of the highest set bit; −1 for zero.
    int highestBit() const
    {
        for (int i = N - 1; i >= 0; --i)
            if (limb[i] != 0)
                return 64 * i + 63 - std::countl_zero(limb[i]);
        return -1;
    }

    // The bits from `from` up, as many as M limbs hold (those past the top are
    // 0): a shift, a narrowing or a widening.
    template <int M = N>
    Limbs<M> bitsFrom(int from) const
    {
        Limbs<M> result;
        const int skip = from / 64;
        const int bit = from % 64;
        for (int i = 0; i < M; ++i) {
            const int j = i + skip;
            if (j >= N)
                break;
            result.limb[i] = limb[j] >> bit;
            if (bit != 0 && j + 1 < N)
                result.limb[i] |= limb[j + 1] << (64 - bit);
        }
        return result;
    }

    // Whether any bit below `below` is set.
    bool anyBitBelow(int below) const
    {
        for (int i = 0; i < N && 64 * i < below; ++i) {
            const int bits = below - 64 * i;
            const std::uint64_t mask = bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
            if (limb[i] & mask)
                return true;
        }
        return false;
    }
};

// The whole product.
template <int N, int M>
[[gnu::always_inline]] inline Limbs<N + M> multiply(const Limbs<N>& a, const Limbs<M>& b)
{
    Limbs<N + M> product;
    for (int i = 0; i < N; ++i) {
        std::uint64_t carry = 0;
        for (int j = 0; j < M; ++j) {
            const unsigned __int128 p = static_cast<unsigned __int128>(a.limb[i]) * b.limb[j] + product.limb[i + j] + carry;
            product.limb[i + j] = static_cast<std::uint64_t>(p);
            carry = static_cast<std::uint64_t>(p >> 64);
        }
        product.limb[i + M] = carry;
    }
    return product;
}

template <int N>
Limbs<N + 1> multiply(const Limbs<N>& a, std::uint64_t b)
{
    return multiply(a, Limbs<1>{{b}});
}

// The fixed-point product rounded down: within a unit of the last place
// below the exact one, for factors whose product stays below 4.
template <int N>
[[gnu::always_inline]] inline Limbs<N> multiplyFixed(const Limbs<N>& a, const Limbs<N>& b)
{
    return multiply(a, b).template bitsFrom<N>(Limbs<N>::kFractionBits);
}

} // namespace humidity::elementary
