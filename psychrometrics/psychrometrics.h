#pragma once

// Psychrometric formulas of the calculator, free of any user interface.
//
// Every function evaluates in the 80-bit extended format and rounds to double at
// fixed points, so the results are the same to the last bit wherever they are
// computed. They must run inside an extended::Scope: an invalid operation, a
// division by zero or an overflow ends the evaluation at the step that caused
// it with EInvalidOp, EZeroDivide or EOverflow. Underflow is silent.
namespace humidity {

// Saturation vapour pressure over plane water, kPa, at the temperature x, °C.
// Reference: Goff, J. A. and Gratch, S. (1946), Low-pressure properties of
// water from −160 to 212 °F, Trans. Am. Soc. Heat. Vent. Eng. 52, 95–122;
// triple-point form, with the additive constant shifted from hPa to kPa.
double SaturationVapourPressure(double x);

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
// saturation vapour pressure at the dry-bulb temperature Et, kPa.
// Reference: U = e / E(t) × 100, WMO-No. 8, Annex 4.B.
double RelativeHumidity(double e, double Et);

} // namespace humidity
