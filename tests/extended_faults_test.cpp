// Fault detection over the configured extended type: the x87 unit's, or the
// software's in the release-portable build.

#include "numeric/exceptions.h"
#include "numeric/extended/faults.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>

namespace humidity::extended {
namespace {

// Values the compiler cannot compute with in advance: an operation it
// evaluates while compiling raises no flag when the program runs.
Extended atRunTime(ExtendedBits bits)
{
    asm volatile("" : "+m"(bits));
    return Extended(bits);
}

Extended one()
{
    return atRunTime({0x8000000000000000, 0x3FFF});
}

Extended largest()
{
    return atRunTime({0xFFFFFFFFFFFFFFFF, 0x7FFE});
}

Extended infinity()
{
    return atRunTime({0x8000000000000000, 0x7FFF});
}

Extended signallingNaN()
{
    return atRunTime({0x8000000000000001, 0x7FFF});
}

Extended smallestNormal()
{
    return atRunTime({0x8000000000000000, 0x0001});
}

// Computes a value for its flags alone: the compiler drops a long double
// computation whose value nobody uses.
void raiseFlagsOf(Extended value)
{
    static_cast<void>(Extended::flagsAfter(value));
}

// The message of the fault a computation is checked for, empty for none.
std::string faultOf(const std::function<Extended()>& computation)
{
    try {
        checked(computation());
    } catch (const EMathError& e) {
        return e.what();
    }
    return {};
}

const std::string kInvalid = EInvalidOp().what();
const std::string kZeroDivide = EZeroDivide().what();
const std::string kOverflow = EOverflow().what();

struct FaultCase {
    const char* name;
    std::function<Extended()> computation;
    std::string fault;
};

TEST(Checked, NamesTheFaultOfEachStepAndLetsSilentFlagsPass)
{
    Scope scope;
    const FaultCase cases[] = {
        {"inf - inf", [] { return infinity() - infinity(); }, kInvalid},
        {"0 / 0", [] { return (one() - one()) / (one() - one()); }, kInvalid},
        {"0 × inf", [] { return (one() - one()) * infinity(); }, kInvalid},
        {"signalling NaN + 1", [] { return signallingNaN() + 1; }, kInvalid},
        {"-1 / 0", [] { return -one() / 0.0; }, kZeroDivide},
        {"largest × 2", [] { return largest() * 2; }, kOverflow},
        {"largest + largest", [] { return largest() + largest(); }, kOverflow},
        {"inf × 2, no fault", [] { return infinity() * 2; }, ""},
        {"underflow to zero", [] { return smallestNormal() * smallestNormal(); }, ""},
        {"inexact 1/3", [] { return one() / 3; }, ""},
    };
    for (const FaultCase& c : cases)
        EXPECT_EQ(faultOf(c.computation), c.fault) << c.name;
}

TEST(Checked, ReportsPendingFaultsInvalidFirstThenZeroDivideThenOverflow)
{
    Scope scope;
    const FaultCase cases[] = {
        {"all three", [] { return (one() / 0) + (largest() * 2) + (infinity() - infinity()); }, kInvalid},
        {"overflow and division by zero", [] { return (largest() * 2) + (one() / 0); }, kZeroDivide},
        {"overflow alone", [] { return (largest() * 2) + 1; }, kOverflow},
    };
    for (const FaultCase& c : cases)
        EXPECT_EQ(faultOf(c.computation), c.fault) << c.name;
}

TEST(Checked, AFaultReportedIsClearedForTheNextStep)
{
    Scope scope;
    EXPECT_EQ(faultOf([] { return one() / 0; }), kZeroDivide);
    EXPECT_EQ(faultOf([] { return one() + 1; }), "");
    EXPECT_EQ(Extended::flags() & kFaultFlags, 0u);
}

// Double arithmetic beside the format, as the formulas' derivatives do,
// faults nothing: the software format sees none of it, so the unit's format
// must not either (a double's overflow once faulted the next extended step
// on x86 alone).
TEST(Checked, DoubleArithmeticBesideTheFormatFaultsNoStep)
{
    Scope scope;
    volatile double large = 1e308, zero = 0;
    volatile double overflowed = large * 10, divided = 1 / zero, invalid = zero / zero;
    static_cast<void>(overflowed + divided + invalid);
    EXPECT_EQ(faultOf([] { return one() + 1; }), "");
}

TEST(RoundToDouble, OverflowsBeyondTheDoubleRangeAndUnderflowsSilently)
{
    Scope scope;
    const Extended twoTo1024 = atRunTime({0x8000000000000000, 0x3FFF + 1024});
    EXPECT_THROW(roundToDouble(twoTo1024), EOverflow);
    EXPECT_THROW(roundToDouble(-twoTo1024), EOverflow);
    EXPECT_THROW(roundToDouble(signallingNaN()), EInvalidOp);
    // Halfway between the largest double and 2^1024 rounds up: an overflow.
    EXPECT_THROW(roundToDouble(atRunTime({0xFFFFFFFFFFFFFC00, 0x3FFF + 1023})), EOverflow);
    EXPECT_EQ(roundToDouble(atRunTime({0xFFFFFFFFFFFFFBFF, 0x3FFF + 1023})), 0x1.fffffffffffffp1023);
    EXPECT_EQ(roundToDouble(atRunTime({0x8000000000000000, 0x3FFF - 1074})), 0x1p-1074);
    EXPECT_EQ(roundToDouble(atRunTime({0x8000000000000000, 0x3FFF - 1076})), 0.0);
    EXPECT_EQ(roundToDouble(one() / 3), 1.0 / 3);
}

TEST(Scope, EveryScopeNestedOrNotStartsWithoutTheFaultsRaisedBeforeIt)
{
    raiseFlagsOf(one() / 0); // outside any scope
    Scope outer;
    EXPECT_EQ(faultOf([] { return one() + 1; }), "");
    raiseFlagsOf(largest() * 2);
    {
        Scope inner;
        EXPECT_EQ(faultOf([] { return one() + 1; }), "");
        raiseFlagsOf(infinity() - infinity());
    }
    // A nested scope is a step of its own: what it raised and did not
    // report ends with it, and is no fault of the step after it.
    EXPECT_EQ(faultOf([] { return one() + 1; }), "");
    EXPECT_EQ(Extended::flags() & kFaultFlags, 0u);
}

TEST(Scope, TheOutermostLeavesTheFaultFlagsClear)
{
    {
        Scope scope;
        raiseFlagsOf(one() / 0);
    }
    EXPECT_EQ(Extended::flags() & kFaultFlags, 0u);
}

TEST(Scope, FaultsStayOnTheirThread)
{
    Scope scope;
    std::thread other([] {
        Scope scope;
        raiseFlagsOf(one() / 0);
        EXPECT_NE(Extended::flags() & kZeroDivideFlag, 0u);
    });
    other.join();
    EXPECT_EQ(faultOf([] { return one() + 1; }), "");
}

#if defined(__x86_64__)
std::uint16_t x87ControlWord()
{
    std::uint16_t word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

void setX87ControlWord(std::uint16_t word)
{
    asm volatile("fldcw %0" : : "m"(word));
}

// A caller (a library, a plug-in) that left the x87 unit rounding to 53 bits
// changes neither the results nor loses its own setting.
TEST(Scope, ResultsDoNotDependOnTheCallersControlWordWhichComesBack)
{
    const std::uint16_t original = x87ControlWord();
    constexpr std::uint16_t kDoublePrecision = 0x027F;
    setX87ControlWord(kDoublePrecision);
    ExtendedBits third;
    {
        Scope scope;
        third = checked(one() / 3).bits();
    }
    const std::uint16_t after = x87ControlWord();
    setX87ControlWord(original);
    EXPECT_EQ(third, (ExtendedBits{0xAAAAAAAAAAAAAAAB, 0x3FFD}));
    EXPECT_EQ(after, kDoublePrecision);
}
#endif

} // namespace
} // namespace humidity::extended
