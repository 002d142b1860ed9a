#pragma once

// GNU MPFR at 160 bits as the independent reference for the Goff–Gratch
// equations: a number type, and log10 of the saturation vapour pressure over
// water and over ice with its slope, the constants taken as written.

#include <mpfr.h>

namespace humidity::testing {

constexpr mpfr_prec_t kBits = 160;

class Real {
public:
    Real() { mpfr_init2(value_, kBits); }
    explicit Real(const char* decimal) : Real() { mpfr_set_str(value_, decimal, 10, MPFR_RNDN); }
    explicit Real(double x) : Real() { mpfr_set_d(value_, x, MPFR_RNDN); }
    Real(const Real& other) : Real() { mpfr_set(value_, other.value_, MPFR_RNDN); }
    Real& operator=(const Real& other)
    {
        mpfr_set(value_, other.value_, MPFR_RNDN);
        return *this;
    }
    ~Real() { mpfr_clear(value_); }
    mpfr_ptr get() { return value_; }
    mpfr_srcptr get() const { return value_; }

private:
    mpfr_t value_;
};

template <int (*operation)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t)>
Real apply(const Real& a, const Real& b)
{
    Real result;
    operation(result.get(), a.get(), b.get(), MPFR_RNDN);
    return result;
}
inline Real operator+(const Real& a, const Real& b) { return apply<mpfr_add>(a, b); }
inline Real operator-(const Real& a, const Real& b) { return apply<mpfr_sub>(a, b); }
inline Real operator*(const Real& a, const Real& b) { return apply<mpfr_mul>(a, b); }
inline Real operator/(const Real& a, const Real& b) { return apply<mpfr_div>(a, b); }
inline Real exp10(const Real& x)
{
    Real result;
    mpfr_exp10(result.get(), x.get(), MPFR_RNDN);
    return result;
}
inline Real log10(const Real& x)
{
    Real result;
    mpfr_log10(result.get(), x.get(), MPFR_RNDN);
    return result;
}

// log10 of the saturation vapour pressure in kPa at T kelvin, and its slope
// in T, over water and over ice.
struct LogarithmAndSlope {
    Real value, slope;
};
using Curve = LogarithmAndSlope (*)(const Real& T);

inline const Real kOne("1"), kT1("273.16");

inline const Real& ln10()
{
    static const Real value = [] {
        Real result;
        mpfr_log(result.get(), Real("10").get(), MPFR_RNDN);
        return result;
    }();
    return value;
}

inline LogarithmAndSlope overWater(const Real& T)
{
    static const Real c1("10.79574"), c2("5.028"), c3("1.50475e-4"), c4("-8.2969"), c5("0.42873e-3"),
        c6("4.76955"), c7("-0.21386");
    const Real ratio = T / kT1;
    const Real third = exp10(c4 * (ratio - kOne)), fourth = exp10(c6 * (kOne - kT1 / T));
    return {c1 * (kOne - kT1 / T) - c2 * log10(ratio) + c3 * (kOne - third) + c5 * (fourth - kOne) + c7,
            c1 * kT1 / (T * T) - c2 / (T * ln10()) - c3 * third * ln10() * c4 / kT1 +
                c5 * fourth * ln10() * c6 * kT1 / (T * T)};
}

inline LogarithmAndSlope overIce(const Real& T)
{
    static const Real c1("-9.09685"), c2("3.56654"), c3("0.87682"), c7("-0.21386");
    const Real ratio = kT1 / T;
    return {c1 * (ratio - kOne) - c2 * log10(ratio) + c3 * (kOne - kOne / ratio) + c7,
            Real("0") - c1 * kT1 / (T * T) + c2 / (T * ln10()) - c3 / kT1};
}

} // namespace humidity::testing
