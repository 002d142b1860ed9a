#pragma once

#include <optional>

// The air pressure at a station where no barometer is read, in kPa. Both
// evaluate in the 80-bit extended format, their powers as 10^(y log10 x)
// with the correctly rounded 10^x and log10 x, so every processor gives the
// same bits (not the exact value rounded once: within some 1e-17 of it). Must
// run inside an extended::Scope.
namespace humidity {

// The pressure of the standard atmosphere, kPa, at the altitude Z, m above
// sea level; nullopt from 44,330.8 m up, where the form has no value (it
// holds up to 11,000 m, the standard atmosphere's troposphere).
// Reference: p = 101.325 (1 − 2.25577 × 10⁻⁵ Z)^5.2559, ASHRAE Handbook—
// Fundamentals (2017), ch. 1, eq. 3.
std::optional<double> StandardAtmospherePressure(double Z);

// The pressure at a station, kPa, from the pressure reduced to sea level
// p0, kPa, the station's altitude Z, m, and its air temperature t, °C: the
// hypsometric equation over a column of dry air whose mean temperature is
// t plus half the standard lapse rate (6.5 °C/km) times Z; nullopt where
// that mean is at or below absolute zero.
// Reference: p = p0 exp(−g Z / (Rd T̄)), T̄ = t + 273.15 + 0.0065 Z / 2 K,
// Rd = 287.055 J/(kg K), g = 9.807 m/s²: Hess, S. L. (1959), Introduction to
// Theoretical Meteorology, ch. 6.5, and Stull, R. B. (2000), Meteorology for
// Scientists and Engineers, 2nd ed., ch. 1, with the constants of PsychroLib
// (Meyer, D. and Thevenard, D. (2019), J. Open Source Softw. 4(33), 1137).
std::optional<double> StationPressure(double p0, double Z, double t);

} // namespace humidity
