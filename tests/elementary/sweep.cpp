#include "sweep.h"

#include "mpfr_number.h"
#include "mpfr_oracle.h"
#include "numeric/elementary/detail/evaluation.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

namespace humidity::elementary {

using namespace extended;

SweepFigures sweep(Function function, const std::function<ExtendedBits()>& next, std::uint64_t count)
{
    const bool power = function == Function::PowerOfTen;
    SweepFigures figures;
    for (; figures.arguments < count; ++figures.arguments) {
        const ExtendedBits x = next();
        const Evaluation got = power ? evaluatePowerOfTen(x) : evaluateLogarithmTen(x);
        const Rounded expected = power ? mpfrPowerOfTen(x) : mpfrLogarithmTen(x);
        static_assert(std::size(SweepFigures{}.decidedAt) == kSteps);
        if (got.step >= 0)
            ++figures.decidedAt[got.step];
        if (got.result.value == expected.value && got.result.flags == expected.flags)
            continue;
        if (figures.differences++ == 0)
            figures.firstDifference = (power ? "10^" : "log10 ") + describe(x) + ": " + describe(got.result.value) +
                                      describeFlags(got.result.flags) + ", MPFR " + describe(expected.value) +
                                      describeFlags(expected.flags);
    }
    return figures;
}

std::string describe(ExtendedBits x)
{
    char text[96];
    std::snprintf(text, sizeof text, "0x%04X:%016" PRIX64, x.signAndExponent, x.significand);
    if ((x.signAndExponent & kExponentMask) == kExponentMask)
        return text;
    MpfrNumber value(64);
    value.set(x);
    char decimal[64];
    mpfr_snprintf(decimal, sizeof decimal, " (%.21Rg)", value.get());
    return text + std::string(decimal);
}

std::string describeFlags(unsigned flags)
{
    std::string text = " [";
    for (const auto& [flag, name] : {std::pair{kInvalidFlag, "invalid "}, {kZeroDivideFlag, "divide-by-zero "},
                                     {kOverflowFlag, "overflow "}, {kUnderflowFlag, "underflow "},
                                     {kInexactFlag, "inexact "}})
        if (flags & flag)
            text += name;
    return text + "]";
}

} // namespace humidity::elementary

namespace humidity::extended {

void PrintTo(const ExtendedBits& x, std::ostream* out)
{
    *out << elementary::describe(x);
}

} // namespace humidity::extended
