#include "psychrometrics/uncertainty.h"

#include "psychrometrics/detail/constants.h"
#include "psychrometrics/dew_point.h"
#include "psychrometrics/frost_point.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

namespace humidity {

namespace {

constexpr auto kDryBulb = static_cast<std::size_t>(ReadingInput::DryBulb);

double toDouble(const extended::Extended& constant)
{
    return static_cast<double>(constant);
}

// The partials of a quantity f(e, t, P) of the vapour pressure: ∂f/∂e times
// e's partials, plus f's own partials in the inputs it takes beside e.
PerInput chained(double ofE, const PerInput& ofInputs, const PerInput& direct = {})
{
    PerInput partials{};
    for (std::size_t i = 0; i < kReadingInputCount; ++i)
        partials[i] = ofE * ofInputs[i] + direct[i];
    return partials;
}

// U = 100 e / Es(t) with Es over water or ice: 100 (∂e − e Es'(t) ∂t) / Es.
Sensitivity relativeHumidity(const Sensitivity& e, double saturation, double slope)
{
    const double percent = toDouble(kPercent);
    return {RelativeHumidity(e.value, saturation),
            chained(percent / saturation, e.partials, {-percent * e.value * slope / (saturation * saturation), 0, 0, 0})};
}

// The temperature whose saturation pressure is e moves with e as 1 / E'.
std::optional<Sensitivity> inverse(std::optional<double> temperature, const Sensitivity& e, double (*slope)(double))
{
    if (!temperature)
        return std::nullopt;
    return Sensitivity{*temperature, chained(1 / slope(*temperature), e.partials)};
}

} // namespace

ReadingSensitivities Sensitivities(const PsychrometerReading& r)
{
    const bool ice = r.surface == WetBulbSurface::Ice;
    const double scale = toDouble(kCoefficientScale);
    const double k = scale * r.A * r.P;
    const double difference = BulbDifference(r.t, r.tw);

    using enum ReadingResult;
    ReadingSensitivities s;
    const Sensitivity dryBulb = {SaturationVapourPressure(r.t), {SaturationVapourPressureSlope(r.t), 0, 0, 0}};
    const Sensitivity wetBulb = {ice ? SaturationVapourPressureOverIce(r.tw) : SaturationVapourPressure(r.tw),
                             {0, ice ? SaturationVapourPressureOverIceSlope(r.tw) : SaturationVapourPressureSlope(r.tw),
                              0, 0}};
    s[DryBulbSaturation] = dryBulb;
    s[WetBulbSaturation] = wetBulb;
    s[BulbDifference] = Sensitivity{difference, {1, -1, 0, 0}};
    // e = Ew(tw) − 10⁻³ A P (t − tw).
    const Sensitivity e = {humidity::VapourPressure(r.t, r.tw, r.A, r.P, wetBulb.value),
                           {-k, wetBulb.partials[1] + k, -scale * r.P * difference, -scale * r.A * difference}};
    s[VapourPressure] = e;
    s[RelativeHumidity] = relativeHumidity(e, dryBulb.value, dryBulb.partials[kDryBulb]);
    if (!(e.value > 0))
        return s;

    s[DewPoint] = inverse(humidity::DewPoint(e.value), e, SaturationVapourPressureSlope);
    s[FrostPoint] = inverse(humidity::FrostPoint(e.value), e, SaturationVapourPressureOverIceSlope);
    const double epsilon = toDouble(kMolarMassRatio);
    const double perKilogram = toDouble(kGramsPerKilogram);
    // r = 1000 ε e / (P − e), q = 1000 ε e / (P − (1 − ε) e).
    if (const auto mixingRatio = humidity::MixingRatio(e.value, r.P)) {
        const double dry = r.P - e.value;
        const double factor = perKilogram * epsilon / (dry * dry);
        s[MixingRatio] = Sensitivity{*mixingRatio, chained(factor * r.P, e.partials, {0, 0, 0, -factor * e.value})};
    }
    if (const auto specificHumidity = humidity::SpecificHumidity(e.value, r.P)) {
        const double moist = r.P - (1 - epsilon) * e.value;
        const double factor = perKilogram * epsilon / (moist * moist);
        s[SpecificHumidity] = Sensitivity{*specificHumidity, chained(factor * r.P, e.partials, {0, 0, 0, -factor * e.value})};
    }
    // ρv = 1000 Mw e / (R T).
    if (const auto absoluteHumidity = humidity::AbsoluteHumidity(e.value, r.t)) {
        const double T = r.t + toDouble(kKelvinOffset);
        const double ofE = toDouble(kPascalsPerKilopascal) * toDouble(kMolarMassOfWater) / (toDouble(kGasConstant) * T);
        s[AbsoluteHumidity] = Sensitivity{*absoluteHumidity, chained(ofE, e.partials, {-ofE * e.value / T, 0, 0, 0})};
    }
    // W = ε e / (P − e) kg/kg, as the enthalpy and the volume take it:
    // ∂W/∂e = ε P / (P − e)², ∂W/∂P = −ε e / (P − e)².
    const auto enthalpy = MoistAirEnthalpy(r.t, e.value, r.P);
    const auto volume = MoistAirSpecificVolume(r.t, e.value, r.P);
    if (enthalpy && volume) {
        const double dry = r.P - e.value;
        const double W = epsilon * e.value / dry;
        const double ofE = epsilon * r.P / (dry * dry);
        const double ofP = -epsilon * e.value / (dry * dry);
        // h = 1.006 t + W (2501 + 1.86 t).
        const double vapourHeat = toDouble(kVapourHeat);
        const double vapour = toDouble(kLatentHeat) + vapourHeat * r.t;
        s[Enthalpy] = Sensitivity{*enthalpy,
                      chained(vapour * ofE, e.partials, {toDouble(kDryAirHeat) + vapourHeat * W, 0, 0, vapour * ofP})};
        // v = Ra T (1 + c W) / P, c = 1.607858.
        const double T = r.t + toDouble(kKelvinOffset);
        const double gas = toDouble(kDryAirVolume) / r.P;
        const double ratio = toDouble(kVolumeRatio);
        const double moist = 1 + ratio * W;
        s[SpecificVolume] = Sensitivity{*volume, chained(gas * T * ratio * ofE, e.partials,
                                             {gas * moist, 0, 0, gas * T * (ratio * ofP - moist / r.P)})};
    }
    if (r.t <= 0)
        s[RelativeHumidityOverIce] = relativeHumidity(e, SaturationVapourPressureOverIce(r.t),
                                                     SaturationVapourPressureOverIceSlope(r.t));
    return s;
}

double CombinedStandardUncertainty(const Sensitivity& result, const PerInput& standardUncertainties)
{
    std::array<double, kReadingInputCount> terms;
    double sum = 0, largest = 0;
    for (std::size_t i = 0; i < kReadingInputCount; ++i) {
        terms[i] = std::fabs(result.partials[i] * standardUncertainties[i]);
        sum += terms[i] * terms[i];
        largest = std::max(largest, terms[i]);
    }
    // Squares beyond a double's range, or below it, are summed relative to
    // the largest term; elsewhere the plain sum's bits stand.
    if (std::isfinite(sum) && (sum >= DBL_MIN || largest == 0))
        return std::sqrt(sum);
    if (!std::isfinite(largest))
        return largest;
    double scaled = 0;
    for (const double term : terms)
        scaled += (term / largest) * (term / largest);
    return largest * std::sqrt(scaled);
}

double ExpandedUncertainty(double combinedStandardUncertainty, double k)
{
    return k * combinedStandardUncertainty;
}

double ResolutionUncertainty(double r)
{
    return r / std::sqrt(12.0);
}

} // namespace humidity
