#include "psychrometrics/moisture_inputs.h"

#include "psychrometrics/detail/bulb_equation.h"
#include "psychrometrics/detail/constants.h"
#include "psychrometrics/detail/exact_saturation.h"
#include "psychrometrics/psychrometrics.h"

#include "numeric/extended/faults.h"

namespace humidity {

namespace {

using extended::checked;
using extended::Extended;
using extended::roundToDouble;
using exact::DD;
using exact::exactly;

constexpr double kTriplePoint = 0.01; // °C, the highest frost point

MoistureOutcome problem(MoistureProblem why)
{
    return {std::nullopt, why};
}

DD kelvin(double temperature)
{
    return exactly(temperature) + exact::constants().kelvin;
}

// e of a vapour's share, r / (1000 ε + r) or q / (1000 ε + (1 − ε) q), of P.
template <typename Number>
Number ofShare(Number x, Number P, Number epsilon, Number thousand, bool specific)
{
    const Number one(1);
    return x * P / (thousand * epsilon + (specific ? (one - epsilon) * x : x));
}

MoistureOutcome ofThermodynamicWetBulb(double t, double ts, double P)
{
    if (ts > t)
        return problem(MoistureProblem::AboveDryBulb);
    const double Es = SaturationVapourPressure(ts);
    if (!(P > Es))
        return problem(MoistureProblem::NoDryAir);
    const auto equation =
        bulb_equation::Equation<Extended>::over(false, [](std::string_view text) { return decimal(text); });
    const Extended saturated = kMolarMassRatio * Es / (Extended(P) - Es);
    const Extended W = checked(equation.humidityRatio(Extended(t), Extended(ts), saturated));
    if (W < Extended(0))
        return problem(MoistureProblem::BelowZero);
    const auto exactEquation = bulb_equation::Equation<DD>::over(false, exact::decimal);
    const exact::Constants& k = exact::constants();
    const DD exactEs = exact::overWater(kelvin(ts));
    const DD exactW =
        exactEquation.humidityRatio(exactly(t), exactly(ts), k.epsilon * exactEs / (exactly(P) - exactEs));
    return {VapourPressureOfAir{roundToDouble(checked(W * P / (kMolarMassRatio + W))),
                                exactW * exactly(P) / (k.epsilon + exactW)},
            {}};
}

} // namespace

MoistureOutcome VapourPressureOfInput(MoistureInput input, double t, double x, double P)
{
    const exact::Constants& k = exact::constants();
    const double E = SaturationVapourPressure(t);
    std::optional<VapourPressureOfAir> e;
    switch (input) {
    case MoistureInput::RelativeHumidity:
    case MoistureInput::RelativeHumidityOverIce: {
        const bool ice = input == MoistureInput::RelativeHumidityOverIce;
        if (x < 0)
            return problem(MoistureProblem::BelowZero);
        if (ice && t > 0)
            return problem(MoistureProblem::DryBulbAboveZero);
        if (!ice && x > 100)
            return problem(MoistureProblem::AboveSaturation);
        const double Es = ice ? SaturationVapourPressureOverIce(t) : E;
        e = {roundToDouble(checked(Extended(x) * Es / kPercent)),
             exactly(x) * (ice ? exact::overIce(kelvin(t)) : exact::overWater(kelvin(t))) / k.percent};
        break;
    }
    case MoistureInput::MirrorTemperature:
        if (x < 0)
            return problem(MoistureProblem::MirrorBelowZero);
        [[fallthrough]];
    case MoistureInput::DewPoint:
        if (x > t)
            return problem(MoistureProblem::AboveDryBulb);
        e = {SaturationVapourPressure(x), exact::overWater(kelvin(x))};
        break;
    case MoistureInput::FrostPoint:
        if (x > kTriplePoint)
            return problem(MoistureProblem::AboveTriplePoint);
        if (x > t)
            return problem(MoistureProblem::AboveDryBulb);
        e = {SaturationVapourPressureOverIce(x), exact::overIce(kelvin(x))};
        break;
    case MoistureInput::VapourPressure:
        e = VapourPressureOfAir::of(x);
        break;
    case MoistureInput::MixingRatio:
    case MoistureInput::SpecificHumidity: {
        const bool specific = input == MoistureInput::SpecificHumidity;
        e = {roundToDouble(checked(ofShare(Extended(x), Extended(P), kMolarMassRatio, kGramsPerKilogram, specific))),
             ofShare(exactly(x), exactly(P), k.epsilon, k.gramsPerKilogram, specific)};
        break;
    }
    case MoistureInput::MoleFraction:
        e = {roundToDouble(checked(Extended(x) * P / kMillion)), exactly(x) * exactly(P) / exactly(1e6)};
        break;
    case MoistureInput::AbsoluteHumidity:
        e = {roundToDouble(checked(Extended(x) * kGasConstant * (Extended(t) + kKelvinOffset) /
                                   (kPascalsPerKilopascal * kMolarMassOfWater))),
             exactly(x) * k.gasConstant * kelvin(t) / (k.pascalsPerKilopascal * k.molarMassOfWater)};
        break;
    case MoistureInput::ThermodynamicWetBulb: {
        const MoistureOutcome outcome = ofThermodynamicWetBulb(t, x, P);
        if (!outcome.e)
            return outcome;
        e = outcome.e;
        break;
    }
    }
    // A negative reading of a share of vapour gives a negative e.
    if (e->value < 0)
        return problem(MoistureProblem::BelowZero);
    if (e->value > E)
        return problem(MoistureProblem::AboveSaturation);
    return {e, {}};
}

} // namespace humidity
