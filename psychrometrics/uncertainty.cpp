#include "psychrometrics/uncertainty.h"

#include "psychrometrics/detail/constants.h"
#include "psychrometrics/dew_point.h"
#include "psychrometrics/frost_point.h"

#include <cmath>

namespace humidity {

namespace {

constexpr auto kDryBulb = static_cast<std::size_t>(ReadingInput::DryBulb);
constexpr auto kPressure = static_cast<std::size_t>(ReadingInput::Pressure);

double toDouble(const extended::Extended& constant)
{
    return static_cast<double>(constant);
}

// The partials of a quantity f(e, x) of the vapour pressure: ∂f/∂e times
// e's partials, plus f's own partial in one input, where it depends on one.
PerInput chained(double ofE, const PerInput& ofInputs, std::size_t input = 0, double direct = 0)
{
    PerInput partials{};
    for (std::size_t i = 0; i < kReadingInputCount; ++i)
        partials[i] = ofE * ofInputs[i];
    partials[input] += direct;
    return partials;
}

// U = 100 e / Es(t) with Es over water or ice: 100 (∂e − e Es'(t) ∂t) / Es.
Sensitivity relativeHumidity(const Sensitivity& e, double saturation, double slope)
{
    const double percent = toDouble(kPercent);
    return {RelativeHumidity(e.value, saturation),
            chained(percent / saturation, e.partials, kDryBulb, -percent * e.value * slope / (saturation * saturation))};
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

    ReadingSensitivities s;
    s.dryBulbSaturation = {SaturationVapourPressure(r.t), {SaturationVapourPressureSlope(r.t), 0, 0, 0}};
    s.wetBulbSaturation = {ice ? SaturationVapourPressureOverIce(r.tw) : SaturationVapourPressure(r.tw),
                           {0, ice ? SaturationVapourPressureOverIceSlope(r.tw) : SaturationVapourPressureSlope(r.tw),
                            0, 0}};
    s.bulbDifference = {difference, {1, -1, 0, 0}};
    // e = Ew(tw) − 10⁻³ A P (t − tw).
    const Sensitivity e = {VapourPressure(r.t, r.tw, r.A, r.P, s.wetBulbSaturation.value),
                           {-k, s.wetBulbSaturation.partials[1] + k, -scale * r.P * difference,
                            -scale * r.A * difference}};
    s.vapourPressure = e;
    s.relativeHumidity = relativeHumidity(e, s.dryBulbSaturation.value, s.dryBulbSaturation.partials[kDryBulb]);
    if (!(e.value > 0))
        return s;

    s.dewPoint = inverse(DewPoint(e.value), e, SaturationVapourPressureSlope);
    s.frostPoint = inverse(FrostPoint(e.value), e, SaturationVapourPressureOverIceSlope);
    const double epsilon = toDouble(kMolarMassRatio);
    const double perKilogram = toDouble(kGramsPerKilogram);
    // r = 1000 ε e / (P − e), q = 1000 ε e / (P − (1 − ε) e).
    if (const auto mixingRatio = MixingRatio(e.value, r.P)) {
        const double dry = r.P - e.value;
        const double factor = perKilogram * epsilon / (dry * dry);
        s.mixingRatio = {*mixingRatio, chained(factor * r.P, e.partials, kPressure, -factor * e.value)};
    }
    if (const auto specificHumidity = SpecificHumidity(e.value, r.P)) {
        const double moist = r.P - (1 - epsilon) * e.value;
        const double factor = perKilogram * epsilon / (moist * moist);
        s.specificHumidity = {*specificHumidity, chained(factor * r.P, e.partials, kPressure, -factor * e.value)};
    }
    // ρv = 1000 Mw e / (R T).
    if (const auto absoluteHumidity = AbsoluteHumidity(e.value, r.t)) {
        const double T = r.t + toDouble(kKelvinOffset);
        const double ofE = toDouble(kPascalsPerKilopascal) * toDouble(kMolarMassOfWater) / (toDouble(kGasConstant) * T);
        s.absoluteHumidity = {*absoluteHumidity, chained(ofE, e.partials, kDryBulb, -ofE * e.value / T)};
    }
    if (r.t <= 0)
        s.relativeHumidityOverIce = relativeHumidity(e, SaturationVapourPressureOverIce(r.t),
                                                     SaturationVapourPressureOverIceSlope(r.t));
    return s;
}

double CombinedStandardUncertainty(const Sensitivity& result, const PerInput& standardUncertainties)
{
    double sum = 0;
    for (std::size_t i = 0; i < kReadingInputCount; ++i) {
        const double term = result.partials[i] * standardUncertainties[i];
        sum += term * term;
    }
    return std::sqrt(sum);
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
