#pragma once

#include "numeric/extended/extended_format.h"

#include <mpfr.h>

#include <cstdint>

namespace humidity::elementary {

// An MPFR number of a given precision, cleared at the end of its scope, and
// its exact exchange with the 80-bit format's fields.
class MpfrNumber {
public:
    explicit MpfrNumber(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
    MpfrNumber(const MpfrNumber&) = delete;
    MpfrNumber& operator=(const MpfrNumber&) = delete;
    ~MpfrNumber() { mpfr_clear(value_); }

    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }
    operator mpfr_ptr() { return value_; }
    operator mpfr_srcptr() const { return value_; }

    // x exactly (NaNs as MPFR's one NaN); the precision must be 64 or more.
    void set(extended::ExtendedBits x);
    // The value, rounded to 64 bits with the format's exponent range and its
    // subnormals, in the format's fields.
    extended::ExtendedBits bits() const;
    // A whole number of limbs, least significant first, times 2^exponent.
    void setLimbs(const std::uint64_t* limbs, int count, long exponent);

private:
    mpfr_t value_;
};

// Sets MPFR's exponent range to the 80-bit format's for its lifetime, so
// that mpfr_subnormalize gives the format's subnormals.
class ExtendedExponentRange {
public:
    ExtendedExponentRange();
    ExtendedExponentRange(const ExtendedExponentRange&) = delete;
    ExtendedExponentRange& operator=(const ExtendedExponentRange&) = delete;
    ~ExtendedExponentRange();

private:
    mpfr_exp_t savedMinimum_;
    mpfr_exp_t savedMaximum_;
};

} // namespace humidity::elementary
