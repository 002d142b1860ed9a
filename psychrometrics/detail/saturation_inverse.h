#pragma once

#include "psychrometrics/detail/double_double.h"

#include "numeric/extended/extended.h"

#include <cstdint>
#include <optional>

// The dew and frost points share their method: the temperature whose
// saturation vapour pressure is e, from a table of polynomials of the
// equation's exact inverse in log10 e, evaluated in double-double arithmetic;
// beyond the table, a secant solve on the calculator's own equation.
namespace humidity::saturation_inverse {

// ± the top 128 bits of magnitude × 2^exponent as a double-double, the
// magnitude's three limbs least significant first, as the wide functions of
// elementary.h give it.
DoubleDouble doubleDoubleOfWide(const std::uint64_t (&magnitude)[3], int exponent, bool negative);

// log10 e to some 106 bits, for a positive finite e, from the correctly
// rounded wide logarithm.
DoubleDouble doubleDoubleLogarithmTen(double e);

// A temperature, °C, as a function of y = log10 of the vapour pressure in
// kPa, in pieces of polynomials of the given degree, as
// scripts/generate-dew-and-frost-point-tables writes them.
template <int Pieces, int Degree>
struct Table {
    static constexpr int kPieces = Pieces;
    static constexpr int kDegree = Degree;
    double first;         // y where the first piece starts
    double piecesPerUnit; // a power of two
    // Each piece's coefficients in u, lowest power first, as value and remainder.
    double coefficients[Pieces][Degree + 1][2];
};

// The temperature from a table: the polynomial of the piece y falls in,
// evaluated in double-double arithmetic; nullopt outside the table.
template <int Pieces, int Degree>
std::optional<double> fromTable(const Table<Pieces, Degree>& table, DoubleDouble y)
{
    const double position = (y.high - table.first) * table.piecesPerUnit;
    if (!(position >= 0 && position < Pieces))
        return std::nullopt;
    const int piece = static_cast<int>(position);
    // u = (y − the piece's centre) × 2 × pieces per unit, within [−1, 1];
    // the scale is a power of two, so the product is exact.
    const double centre = table.first + (piece + 0.5) / table.piecesPerUnit;
    const DoubleDouble offset = twoSum(y.high, -centre) + DoubleDouble{y.low, 0};
    const double scale = 2 * table.piecesPerUnit;
    const DoubleDouble u{offset.high * scale, offset.low * scale};
    const auto& coefficients = table.coefficients[piece];
    // The terms from u^5 on are below 2e-9 °C: plain doubles, within 1e-24,
    // carry them; the rest need the second double.
    constexpr int kDoubleDoubleTerms = 5;
    double high = coefficients[Degree][0];
    for (int i = Degree - 1; i >= kDoubleDoubleTerms; --i)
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
