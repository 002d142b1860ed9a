#include "psychrometrics/units.h"

#include "numeric/extended/faults.h"

#include <cstdint>

namespace humidity {

namespace {

using extended::checked;
using extended::Extended;
using extended::roundToDouble;

// x × numerator / denominator for whole numbers the format holds exactly.
double scaled(double x, std::int64_t numerator, std::int64_t denominator)
{
    const Extended product = checked(Extended(x) * Extended(static_cast<double>(numerator)));
    return roundToDouble(checked(product / Extended(static_cast<double>(denominator))));
}

// (a x + b) / c, a x + b exact where the header says.
double affine(double x, int a, int b, int c)
{
    return roundToDouble(checked((Extended(x) * Extended(a) + Extended(b)) / Extended(c)));
}

} // namespace

double CelsiusFromFahrenheit(double tF)
{
    return affine(tF, 5, -160, 9);
}

double FahrenheitFromCelsius(double tC)
{
    return affine(tC, 9, 160, 5);
}

double FahrenheitDifferenceFromCelsius(double dC)
{
    return scaled(dC, 9, 5);
}

double CelsiusDifferenceFromFahrenheit(double dF)
{
    return scaled(dF, 5, 9);
}

double KilopascalsFromInchesOfMercury(double p)
{
    return scaled(p, 3386389, 1000000);
}

double KilopascalsFromPoundsPerSquareInch(double p)
{
    return scaled(p, 44482216152605, 6451600000000);
}

} // namespace humidity
