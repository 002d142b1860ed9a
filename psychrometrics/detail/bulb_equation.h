#pragma once

#include "psychrometrics/detail/constants.h"

#include <string_view>

// The handbook's thermodynamic wet-bulb equation (ASHRAE Handbook—
// Fundamentals (2017), ch. 1, eqs. 33 and 35), for a number type of any
// width, so that the calculator's value, the inverse's first solve and its
// exact refinement read one equation:
//   W = ((L − a t*) Ws* − 1.006 (t − t*)) / (L + 1.86 t − c t*),
// W the air's humidity ratio and Ws* the saturated one at t*, kg/kg.
namespace humidity::bulb_equation {

template <typename Number>
struct Equation {
    Number latent, slope, heat, dryAirHeat, vapourHeat;

    // Over water (eq. 33) or ice (eq. 35), each constant read by the type's
    // own reading of its decimal text.
    template <typename Read>
    static Equation over(bool ice, Read read)
    {
        return {read(ice ? kIceBulbLatentText : kWaterBulbLatentText),
                read(ice ? kIceBulbSlopeText : kWaterBulbSlopeText),
                read(ice ? kIceBulbHeatText : kWaterBulbHeatText), read(kDryAirHeatText), read(kVapourHeatText)};
    }

    // The air's W for a thermodynamic wet bulb ts, °C, at t, °C, where the
    // saturated humidity ratio at ts is saturated.
    Number humidityRatio(Number t, Number ts, Number saturated) const
    {
        return ((latent - slope * ts) * saturated - dryAirHeat * (t - ts)) / (latent + vapourHeat * t - heat * ts);
    }

    // The equation's misfit for the air's W at ts, multiplied out: it falls
    // as ts rises, and is zero at the thermodynamic wet bulb.
    Number misfit(Number t, Number ts, Number saturated, Number W) const
    {
        return W * (latent + vapourHeat * t - heat * ts) - (latent - slope * ts) * saturated + dryAirHeat * (t - ts);
    }
};

} // namespace humidity::bulb_equation
