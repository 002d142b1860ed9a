#pragma once

// Readings in the units other instruments give them, converted to the
// calculator's: temperatures in °C, pressures in kPa. Each conversion is a
// ratio of whole numbers applied in the 80-bit extended format and rounded
// to double at its end, so every processor gives the same bits. Must run
// inside an extended::Scope: a result beyond the double range ends it with
// EOverflow; an infinity or a NaN passes through as it is.
namespace humidity {

// The temperature in °C of tF in °F: (5 tF − 160) / 9. The product and the
// sum are exact in the 80-bit format for every |tF| from 2^-4 to 2^64 and
// for every smaller tF whose last bit is not below 2^-56 (any reading a
// thermometer shows, read as a double); the quotient is then the only
// rounding in the format, and rounding it again to double gives the double
// nearest the exact value: a ninth repeats every six bits with never more
// than three equal bits in a row, so no quotient rounds to a halfway point
// between doubles that it is not.
// Converted there and back, either way, a temperature comes back within
// the last place of its value in the other unit (two roundings to double),
// which near that unit's zero shows in the 15th digit (−1 °F comes back as
// −0.999999999999998).
// Reference: t(°C) = (t(°F) − 32) × 5/9, NIST Special Publication 811
// (2008), Appendix B.8, by the definition of the two scales.
double CelsiusFromFahrenheit(double tF);

// The temperature in °F of tC in °C: (9 tC + 160) / 5: the double nearest
// the exact value as above (a fifth repeats every four bits) for every |tC|
// from 2^-4 to 2^60 and every smaller tC whose last bit is not below 2^-56.
// Reference: t(°F) = 9/5 t(°C) + 32, NIST SP 811 (2008), Appendix B.8.
double FahrenheitFromCelsius(double tC);

// A temperature difference in °F of dC in °C, 9 dC / 5, and in °C of dF in
// °F, 5 dF / 9: the double nearest the exact value, as above. For bulb
// differences and for the uncertainties of temperatures.
double FahrenheitDifferenceFromCelsius(double dC);
double CelsiusDifferenceFromFahrenheit(double dF);

// Pressure in kPa of p inches of mercury (the conventional inch: a column
// of mercury of density 13.5951 g/cm³ under standard gravity), as
// p × 3386389 / 1000000: the product and the quotient each rounded in the
// 80-bit format, then to double, so the result lies within a unit in the last
// place of the exact p × 3.386389 and is nearly always the double nearest
// it. The factor is a finite decimal, so a text can also be scaled exactly,
// digit by digit, before it is read, as the hPa and Pa texts are.
// Reference: 1 inHg (conventional) = 3.386389 kPa, NIST SP 811 (2008),
// Appendix B.8.
double KilopascalsFromInchesOfMercury(double p);

// Pressure in kPa of p pounds-force per square inch, from the definitions
// of the pound (0.45359237 kg), standard gravity (9.80665 m/s²) and the inch
// (0.0254 m): p × 44482216152605 / 6451600000000, rounded as above. The
// factor, 6.894757293168361… kPa, is no finite decimal (the square inch
// brings 127² into its denominator), so no text scaling gives it exactly.
// Reference: 1 psi = 6.894757 kPa, NIST SP 811 (2008), Appendix B.8, from
// the definitions it names there.
double KilopascalsFromPoundsPerSquareInch(double p);

} // namespace humidity
