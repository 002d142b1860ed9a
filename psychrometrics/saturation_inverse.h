#pragma once

#include "double_double.h"

#include "platform/extended/extended.h"

#include <optional>

// The dew and frost points share their method: the temperature whose
// saturation vapour pressure is e, from a table of polynomials of the
// equation's exact inverse in log10 e, evaluated in double-double arithmetic;
// beyond the table, a secant solve on the calculator's own equation.
namespace humidity::saturation_inverse {

// log10 e to some 106 bits, for a positive finite e, from the correctly
// rounded wide logarithm.
DoubleDouble doubleDoubleLogarithmTen(double e);

// The temperature, °C, from a table that scripts/generate-dew-and-frost-point-tables
// writes: the polynomial of the piece log10 e falls in, evaluated in
// double-double arithmetic; nullopt outside the table.
template <typename Table>
std::optional<double> fromTable(DoubleDouble y)
{
    const double position = (y.high - Table::kFirst) * Table::kPiecesPerUnit;
    if (!(position >= 0 && position < Table::kPieces))
        return std::nullopt;
    const int piece = static_cast<int>(position);
    // u = (y − the piece's centre) × 2 × pieces per unit, within [−1, 1];
    // the scale is a power of two, so the product is exact.
    const double centre = Table::kFirst + (piece + 0.5) / Table::kPiecesPerUnit;
    const DoubleDouble offset = twoSum(y.high, -centre) + DoubleDouble{y.low, 0};
    const double scale = 2 * Table::kPiecesPerUnit;
    const DoubleDouble u{offset.high * scale, offset.low * scale};
    const auto& coefficients = Table::kCoefficients[piece];
    // The terms from u^5 on are below 2e-9 °C: plain doubles, within 1e-24,
    // carry them; the rest need the second double.
    constexpr int kDoubleDoubleTerms = 5;
    double high = coefficients[Table::kDegree][0];
    for (int i = Table::kDegree - 1; i >= kDoubleDoubleTerms; --i)
        high = high * u.high + coefficients[i][0];
    DoubleDouble sum{high, 0};
    for (int i = kDoubleDoubleTerms - 1; i >= 0; --i)
        sum = sum * u + DoubleDouble{coefficients[i][0], coefficients[i][1]};
    return sum.high;
}

// The temperature between lowest and highest, °C, whose saturation vapour
// pressure by the given equation is e, found by a safeguarded secant solve to
// within 1e-9 °C; nullopt where the equation stays below e up to highest.
// logE is log10 e.
std::optional<double> solved(double e, extended::Extended logE, double (*saturation)(double), double lowest,
                             double highest);

} // namespace humidity::saturation_inverse
