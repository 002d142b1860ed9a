#pragma once

// GNU MPFR as the independent reference for the 80-bit format: 64-bit
// precision within the format's exponent range, subnormal numbers emulated,
// round to nearest.

#include "numeric/extended/extended_format.h"

#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>

namespace humidity::testing {

// mpfr keeps x as m × 2^EXP with 1/2 ≤ m < 1: the largest 80-bit number is
// just below 2^16384 and the smallest subnormal is 2^-16445, 1/2 × 2^-16444.
inline void useExtendedRange()
{
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
}

// x, whatever its precision, read as 80-bit fields when it is one of the
// format's numbers; nothing for an infinity.
inline std::optional<extended::ExtendedBits> extendedBits(const mpfr_t x)
{
    if (mpfr_inf_p(x))
        return std::nullopt;
    const std::uint16_t sign = mpfr_signbit(x) ? extended::kSignBit : 0;
    if (mpfr_zero_p(x))
        return extended::ExtendedBits{0, sign};
    mpz_t z;
    mpz_init(z);
    auto e = static_cast<long>(mpfr_get_z_2exp(z, x)); // x = z × 2^e
    mpz_abs(z, z);
    auto significand = static_cast<std::uint64_t>(mpz_get_ui(z));
    mpz_clear(z);
    const int up = std::countl_zero(significand);
    significand <<= up;
    e -= up;
    long biased = e + 63 + extended::kExponentBias;
    if (biased <= 0) { // subnormal: the unit of the smallest normal numbers
        significand >>= 1 - biased;
        biased = 0;
    }
    return extended::ExtendedBits{significand, static_cast<std::uint16_t>(biased | sign)};
}

// The 80-bit number nearest a decimal number in mpfr's syntax ("-12.5e-3"),
// ties to even; nothing when that is beyond the largest number.
inline std::optional<extended::ExtendedBits> mpfrReading(const std::string& decimal)
{
    useExtendedRange();
    mpfr_t x;
    mpfr_init2(x, 64);
    int ternary = mpfr_strtofr(x, decimal.c_str(), nullptr, 10, MPFR_RNDN);
    ternary = mpfr_check_range(x, ternary, MPFR_RNDN);
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    const std::optional<extended::ExtendedBits> bits = extendedBits(x);
    mpfr_clear(x);
    return bits;
}

// The exact value of 80-bit fields of a finite number, in x of at least 64 bits.
inline void setExtended(mpfr_t x, extended::ExtendedBits bits)
{
    const long biased = bits.signAndExponent & extended::kExponentMask;
    mpz_t z;
    mpz_init(z);
    mpz_import(z, 1, 1, sizeof bits.significand, 0, 0, &bits.significand);
    mpfr_set_z_2exp(x, z, std::max(biased, 1L) - extended::kExponentBias - 63, MPFR_RNDN);
    mpz_clear(z);
    if (bits.signAndExponent & extended::kSignBit)
        mpfr_neg(x, x, MPFR_RNDN);
}

} // namespace humidity::testing
