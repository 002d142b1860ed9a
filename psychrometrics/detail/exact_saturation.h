#pragma once

#include "psychrometrics/detail/double_double.h"

#include <string_view>

// The Goff–Gratch equations and the constants of the formulas in
// double-double arithmetic, some 100 bits, on the correctly rounded wide
// powers and logarithms of elementary.h: what the inverses refine their
// roots on, so that each is the double nearest the exact root of the
// formulas as written rather than of the calculator's roundings.
namespace humidity::exact {

using DD = DoubleDouble;

inline DD exactly(double x)
{
    return {x, 0};
}

// A constant as the equation writes it, "-8.2969" being −82969 / 10^4.
DD decimal(std::string_view text);

// The equations' constants, and the formulas' that the inverses share.
struct Constants {
    DD kelvin, t1, c1, c2, c3, c4, c5, c6, c7, ice1, ice2, ice3;
    DD epsilon, gramsPerKilogram, percent, coefficientScale, molarMassOfWater, gasConstant, pascalsPerKilopascal;
};
const Constants& constants();

// log10 x of a positive x: the wide logarithm of its high part, and the low
// part's first-order share.
DD logarithmTen(DD x);

// 10^y: the wide power of the high part times 10^low.
DD powerOfTen(DD y);

// log10 of the saturation vapour pressure, kPa, at T kelvin, over water and
// over ice, as psychrometrics.cpp writes the equations.
DD logarithmOverWater(DD T);
DD logarithmOverIce(DD T);

// The saturation vapour pressures themselves, kPa.
DD overWater(DD T);
DD overIce(DD T);

} // namespace humidity::exact
