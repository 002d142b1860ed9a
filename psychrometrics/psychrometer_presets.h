#pragma once

#include "psychrometrics/psychrometrics.h"

#include <array>
#include <optional>
#include <string_view>

namespace humidity {

// A kind of psychrometer and the coefficient A its source gives it, in the
// calculator's unit (10⁻³ per °C), as decimal texts so that the coefficient
// is the one the calculator reads from the same digits typed.
struct PsychrometerPreset {
    std::string_view name;
    std::string_view overWater;     // 10⁻³/°C, over a wet wick
    std::string_view wetBulbFactor; // per °C: A over water is overWater × (1 + factor tw); empty where A is constant
    std::string_view overIce;       // 10⁻³/°C, over an ice bulb; empty where the source gives none
    std::string_view description;
    std::string_view reference;
};

inline constexpr std::string_view kFao56Reference =
    "FAO Irrigation and Drainage Paper 56 (Allen et al. 1998), ch. 3, eq. 16: apsy = 0.000662 /°C for ventilated "
    "(Assmann type) psychrometers with an air movement of some 5 m/s, 0.000800 for natural ventilated ones (about "
    "1 m/s), 0.001200 for non-ventilated ones installed indoors";

inline constexpr std::array<PsychrometerPreset, 5> kPsychrometerPresets = {{
    {"default", "0.662", "", "", "the calculator's default: a ventilated psychrometer with a wet wick",
     kFao56Reference},
    {"assmann", "0.653", "0.000944", "0.575", "Assmann aspirated psychrometer, over water and over ice",
     "WMO Guide to Instruments and Methods of Observation (WMO-No. 8), Part I, Annex 4.B: "
     "A = 6.53 × 10⁻⁴ (1 + 0.000944 tw) /°C over water, 5.75 × 10⁻⁴ /°C over ice"},
    {"ventilated", "0.662", "", "", "ventilated (Assmann type), air movement of some 5 m/s", kFao56Reference},
    {"natural", "0.800", "", "", "naturally ventilated, about 1 m/s", kFao56Reference},
    {"indoor", "1.200", "", "", "not ventilated, installed indoors", kFao56Reference},
}};

// The preset of that name, exactly as the table spells it; nullptr for any
// other text.
const PsychrometerPreset* psychrometerPresetNamed(std::string_view name);

// The preset's coefficient, 10⁻³/°C, for a wet bulb at tw, °C, over the
// given surface; nullopt over ice where its source gives no coefficient.
// The texts are read as the calculator reads a field (the 80-bit value
// nearest the decimal), the wet-bulb form evaluated in the 80-bit format, and
// the result rounded to double. Written with writeNumberText, a constant
// coefficient is its text again ("0.8" for "0.800"), and WMO's Assmann form
// is the exact decimal value 0.653 (1 + 0.000944 tw) for every wet bulb of up
// to six decimals below 100 °C in magnitude (at most 15 significant digits,
// which the 80-bit evaluation, within some 1e-18 of it, does not disturb),
// so the calculator reads the coefficient it would from those digits typed.
// Must run inside an extended::Scope.
std::optional<double> PsychrometerCoefficient(const PsychrometerPreset& preset, WetBulbSurface surface, double tw);

} // namespace humidity
