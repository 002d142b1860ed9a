#include "mpfr_number.h"

#include <climits>
#include <stdexcept>

namespace humidity::elementary {

using namespace extended;

static_assert(sizeof(unsigned long) * CHAR_BIT == 64, "MPFR takes the significand as one unsigned long");

namespace {

// MPFR writes numbers as 0.1… × 2^e: the format's smallest subnormal 2^-16445
// is 0.1 × 2^-16444 and its largest number just below 2^16384.
constexpr mpfr_exp_t kMinimumExponent = -16444;
constexpr mpfr_exp_t kMaximumExponent = 16384;
constexpr int kSubnormalScale = 16445;

} // namespace

void MpfrNumber::set(ExtendedBits x)
{
    const bool negative = x.signAndExponent & kSignBit;
    const int biased = x.signAndExponent & kExponentMask;
    if (biased == kExponentMask) {
        if (x.significand == std::uint64_t{1} << 63)
            mpfr_set_inf(value_, negative ? -1 : 1);
        else
            mpfr_set_nan(value_);
        return;
    }
    mpfr_set_ui_2exp(value_, x.significand, (biased == 0 ? 1 : biased) - kExponentBias - 63, MPFR_RNDN);
    if (negative)
        mpfr_neg(value_, value_, MPFR_RNDN);
}

ExtendedBits MpfrNumber::bits() const
{
    const std::uint16_t sign = mpfr_signbit(value_) ? kSignBit : 0;
    if (mpfr_nan_p(value_))
        throw std::invalid_argument("MPFR's NaN has no one encoding");
    if (mpfr_inf_p(value_))
        return {std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | kExponentMask)};
    if (mpfr_zero_p(value_))
        return {0, sign};
    MpfrNumber scaled(64);
    const mpfr_exp_t exponent = mpfr_get_exp(value_); // of the leading bit, plus one
    const bool subnormal = exponent - 1 < 1 - kExponentBias;
    if (mpfr_set(scaled, value_, MPFR_RNDN) != 0)
        throw std::invalid_argument("more than 64 significant bits");
    mpfr_mul_2si(scaled, scaled, subnormal ? kSubnormalScale : 64 - exponent, MPFR_RNDN);
    mpfr_abs(scaled, scaled, MPFR_RNDN);
    if (!mpfr_integer_p(scaled) || exponent > kMaximumExponent)
        throw std::invalid_argument("outside the 80-bit format");
    const auto biased = subnormal ? 0 : exponent - 1 + kExponentBias;
    return {mpfr_get_ui(scaled, MPFR_RNDN), static_cast<std::uint16_t>(sign | biased)};
}

void MpfrNumber::setLimbs(const std::uint64_t* limbs, int count, long exponent)
{
    MpfrNumber limb(64);
    mpfr_set_zero(value_, 1);
    for (int i = 0; i < count; ++i) {
        mpfr_set_ui_2exp(limb, limbs[i], exponent + 64 * i, MPFR_RNDN);
        if (mpfr_add(value_, value_, limb, MPFR_RNDN) != 0)
            throw std::invalid_argument("too many limbs for the precision");
    }
}

ExtendedExponentRange::ExtendedExponentRange()
    : savedMinimum_(mpfr_get_emin()), savedMaximum_(mpfr_get_emax())
{
    mpfr_set_emin(kMinimumExponent);
    mpfr_set_emax(kMaximumExponent);
}

ExtendedExponentRange::~ExtendedExponentRange()
{
    mpfr_set_emin(savedMinimum_);
    mpfr_set_emax(savedMaximum_);
}

} // namespace humidity::elementary
