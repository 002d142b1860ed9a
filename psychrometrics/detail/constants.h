#pragma once

#include "psychrometrics/detail/decimal.h"

// The constants of the formulas, shared by the values and their slopes.
namespace humidity {

inline const extended::Extended kKelvinOffset = decimal("273.15");      // K at 0 °C
inline const extended::Extended kT1 = decimal("273.16");                // triple point of water, K
inline const extended::Extended kC1 = decimal("10.79574");              // dimensionless
inline const extended::Extended kC2 = decimal("5.028");                 // dimensionless
inline const extended::Extended kC3Mantissa = decimal("1.50475");       // c3 = 1.50475 × 10^-4
inline const extended::Extended kC4 = decimal("-8.2969");               // dimensionless
inline const extended::Extended kC5Mantissa = decimal("0.42873");       // c5 = 0.42873 × 10^-3
inline const extended::Extended kC6 = decimal("4.76955");               // dimensionless
inline const extended::Extended kC7 = decimal("-0.21386");              // log10 of kPa; 0.78614 − 1
inline const extended::Extended kIceC1 = decimal("-9.09685");           // dimensionless
inline const extended::Extended kIceC2 = decimal("3.56654");            // dimensionless
inline const extended::Extended kIceC3 = decimal("0.87682");            // dimensionless
inline const extended::Extended kCoefficientScale = decimal("0.001");   // typed coefficient to 1/°C
inline const extended::Extended kPercent = decimal("100");
inline const extended::Extended kMolarMassRatio = decimal("0.62198");   // ε, water vapour to dry air
inline const extended::Extended kGramsPerKilogram = decimal("1000");
inline const extended::Extended kMolarMassOfWater = decimal("18.0153"); // g/mol
inline const extended::Extended kGasConstant = decimal("8.314462618");  // J/(mol K)
inline const extended::Extended kPascalsPerKilopascal = decimal("1000");
inline const extended::Extended kLn10 = decimal("2.3025850929940456840179914546843642");

} // namespace humidity
