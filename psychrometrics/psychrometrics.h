#pragma once

#include <optional>

// Psychrometric formulas of the calculator, free of any user interface.
//
// Every function evaluates in the 80-bit extended format and rounds to double at
// fixed points, so the results are the same to the last bit wherever they are
// computed. They must run inside an extended::Scope: an invalid operation, a
// division by zero or an overflow ends the evaluation at the step that caused
// it with EInvalidOp, EZeroDivide or EOverflow. Underflow is silent.
namespace humidity {

// What the wet bulb's saturation vapour pressure is taken over: water, as the
// window always takes it, or ice, where the wick has frozen (an ice bulb).
enum class WetBulbSurface { Water, Ice };

// Saturation vapour pressure over plane water, kPa, at the temperature x, °C.
// Reference: Goff, J. A. and Gratch, S. (1946), Low-pressure properties of
// water from −160 to 212 °F, Trans. Am. Soc. Heat. Vent. Eng. 52, 95–122;
// triple-point form, with the additive constant shifted from hPa to kPa.
double SaturationVapourPressure(double x);

// Saturation vapour pressure over plane ice, kPa, at the temperature x, °C:
// for the wet bulb of a psychrometer whose wick has frozen (an ice bulb).
// Reference: Goff–Gratch over ice in the triple-point form of the WMO
// Technical Regulations (WMO-No. 49), Vol. I, Appendix A:
//   log10 Ei = −9.09685 (T1/T − 1) − 3.56654 log10(T1/T) + 0.87682 (1 − T/T1)
//              + 0.78614,  T1 = 273.16 K, T = x + 273.15, Ei in hPa;
// the additive constant is the water equation's, so that ice and water meet
// at the triple point (0.611139 kPa at 0.01 °C), and is shifted to kPa alike.
double SaturationVapourPressureOverIce(double x);

// The slopes of the two curves, kPa/°C, at x °C: the derivatives of the same
// equations, dE/dT = E ln 10 d(log10 E)/dT, evaluated in the 80-bit format
// at the functions' own values and rounded to double. For the uncertainty of
// a reading, where a double's precision is more than enough.
double SaturationVapourPressureSlope(double x);
double SaturationVapourPressureOverIceSlope(double x);

// Dry-bulb minus wet-bulb difference, °C, from the dry-bulb temperature t, °C,
// and the wet-bulb temperature tw, °C.
double BulbDifference(double t, double tw);

// Actual vapour pressure, kPa, by the psychrometer equation, from t and tw in
// °C, the psychrometer coefficient A as typed (10^-3 per °C) and the
// atmospheric pressure P in kPa, with Ew = SaturationVapourPressure(tw).
// Reference: e = E(tw) − A·P·(t − tw), WMO Guide to Instruments and Methods
// of Observation (WMO-No. 8), Annex 4.B.
double VapourPressure(double t, double tw, double A, double P, double Ew);

// Relative humidity, percent, from the vapour pressure e, kPa, and the
// saturation vapour pressure at the dry-bulb temperature Et, kPa: over water
// with E(t), over ice with Ei(t).
// Reference: U = e / E(t) × 100, WMO-No. 8, Annex 4.B.
double RelativeHumidity(double e, double Et);

// Mixing ratio, g of water vapour per kg of dry air, from the vapour pressure
// e and the air pressure P, kPa; nullopt where P is not above e (no dry air).
// Reference: r = ε e / (P − e), WMO-No. 49, Vol. I, Appendix A, with
// ε = 0.62198, the ratio of the molar masses of water vapour and dry air
// (18.0153 / 28.9644) as the WMO writes it.
std::optional<double> MixingRatio(double e, double P);

// Specific humidity, g of water vapour per kg of moist air, from e and P, kPa;
// nullopt where P is not above e.
// Reference: q = ε e / (P − (1 − ε) e), ε = 0.62198, WMO-No. 49, Vol. I,
// Appendix A (q = r / (1 + r)).
std::optional<double> SpecificHumidity(double e, double P);

// Absolute humidity (the density of water vapour), g/m³, from e, kPa, and the
// air temperature t, °C; nullopt where t is at or below absolute zero.
// Reference: ρv = e Mw / (R T), the ideal gas law for water vapour, with
// Mw = 18.0153 g/mol, the molar mass of water that ε above is formed from,
// R = 8.314462618 J/(mol K), the molar gas constant as the SI fixes it, and
// T = t + 273.15.
std::optional<double> AbsoluteHumidity(double e, double t);

// Specific enthalpy of moist air, kJ per kg of dry air, from the air
// temperature t, °C, the vapour pressure e and the air pressure P, kPa, with
// the humidity ratio W = ε e / (P − e) kg/kg of MixingRatio (so the two agree;
// the handbook's own ε, 0.621945, is 6e-5 smaller in relative terms); zero at
// 0 °C for dry air and liquid water. Nullopt where P is not above e.
// Reference: h = 1.006 t + W (2501 + 1.86 t), ASHRAE Handbook—Fundamentals
// (2017), ch. 1, perfect gas relationships for dry and moist air.
std::optional<double> MoistAirEnthalpy(double t, double e, double P);

// Specific volume of moist air, m³ per kg of dry air, from t, °C, and e and
// P, kPa, with W as above; nullopt where P is not above e.
// Reference: v = 0.287042 (t + 273.15)(1 + 1.607858 W) / P, ASHRAE
// Handbook—Fundamentals (2017), ch. 1, perfect gas relationships for dry
// and moist air.
std::optional<double> MoistAirSpecificVolume(double t, double e, double P);

// The vapour-pressure deficit, kPa, of air whose vapour pressure is e, kPa,
// at the saturation vapour pressure Et of its dry bulb, kPa: how far it is
// from saturation, as evapotranspiration and plant growth take it.
// Reference: es − ea, FAO Irrigation and Drainage Paper 56 (Allen et al.
// 1998), ch. 3, "Vapour pressure deficit".
double VapourPressureDeficit(double Et, double e);

// The mole fraction of water vapour, ppmv (µmol per mol of moist air), from
// e and P, kPa; nullopt where P is not positive.
// Reference: x = e / P, Dalton's law of partial pressures (ASHRAE
// Handbook—Fundamentals (2017), ch. 1, eq. 18: xw = pw / p).
std::optional<double> MoleFraction(double e, double P);

// The density of moist air, kg of moist air per m³, from t, °C, and e and
// P, kPa, with W and v as MoistAirSpecificVolume takes them; nullopt where P
// is not above e.
// Reference: ρ = (1 + W) / v, ASHRAE Handbook—Fundamentals (2017), ch. 1,
// eq. 11.
std::optional<double> MoistAirDensity(double t, double e, double P);

// The degree of saturation, %, of air whose vapour pressure is e at the
// saturation vapour pressure Et of its dry bulb and the pressure P, kPa: its
// humidity ratio over the saturated one at t, W / Ws(t) × 100, with W =
// ε e / (P − e) and Ws = ε Et / (P − Et); nullopt where P is not above Et.
// Reference: μ = W / Ws, ASHRAE Handbook—Fundamentals (2017), ch. 1, eq. 12.
std::optional<double> DegreeOfSaturation(double e, double Et, double P);

} // namespace humidity
