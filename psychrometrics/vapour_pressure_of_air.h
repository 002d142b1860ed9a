#pragma once

#include "psychrometrics/detail/double_double.h"

namespace humidity {

// The vapour pressure of a reading's air, kPa: as the calculator's formulas
// give it, rounded to a double (the value every forward quantity is computed
// from, as the window's e is), and to some 106 bits, the exact value of the
// formulas as written for the inputs as typed, which the inverses (the dew
// and frost points, the wet bulbs) take their roots of.
struct VapourPressureOfAir {
    double value = 0;
    DoubleDouble exact;

    // A vapour pressure that is itself the input, as the psychrometer's e is
    // to its quantities.
    static VapourPressureOfAir of(double e) { return {e, {e, 0}}; }
};

} // namespace humidity
