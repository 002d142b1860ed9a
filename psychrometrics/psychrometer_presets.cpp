#include "psychrometrics/psychrometer_presets.h"

#include "psychrometrics/detail/decimal.h"

#include "numeric/extended/faults.h"

namespace humidity {

const PsychrometerPreset* psychrometerPresetNamed(std::string_view name)
{
    for (const PsychrometerPreset& preset : kPsychrometerPresets)
        if (preset.name == name)
            return &preset;
    return nullptr;
}

std::optional<double> PsychrometerCoefficient(const PsychrometerPreset& preset, WetBulbSurface surface, double tw)
{
    using extended::checked;
    using extended::roundToDouble;
    if (surface == WetBulbSurface::Ice)
        return preset.overIce.empty() ? std::nullopt : std::optional(roundToDouble(decimal(preset.overIce)));
    if (preset.wetBulbFactor.empty())
        return roundToDouble(decimal(preset.overWater));
    return roundToDouble(checked(decimal(preset.overWater) * (1 + decimal(preset.wetBulbFactor) * tw)));
}

} // namespace humidity
