#include "fpu.h"

#include "exceptions.h"

namespace humidity::fpu {

namespace {

constexpr unsigned kMxcsrFlags = 0x3F;
constexpr unsigned short kFaultFlags = kInvalidFlag | kZeroDivideFlag | kOverflowFlag;

unsigned short readControlWord() noexcept
{
    unsigned short word;
    asm volatile("fnstcw %0" : "=m"(word));
    return word;
}

unsigned readMxcsr() noexcept
{
    unsigned value;
    asm volatile("stmxcsr %0" : "=m"(value));
    return value;
}

// Loading a control register stalls the pipeline, so each is loaded only when
// its settings differ or a fault flag must be cleared; flags such as inexact
// and underflow are harmless and stay.
void establish(unsigned short controlWord, unsigned mxcsr) noexcept
{
    unsigned short status;
    asm volatile("fnstsw %0" : "=am"(status));
    if ((status & kFaultFlags) != 0)
        asm volatile("fnclex");
    if (readControlWord() != controlWord)
        asm volatile("fldcw %0" : : "m"(controlWord));
    const unsigned current = readMxcsr();
    if ((current & ~kMxcsrFlags) != mxcsr || (current & kFaultFlags) != 0)
        asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

// Scopes open on this thread.
thread_local int scopeDepth = 0;

// Clears the fault flags of both units where any is set.
void clearFaultFlags() noexcept
{
    if ((statusWord() & kFaultFlags) == 0)
        return;
    asm volatile("fnclex");
    const unsigned mxcsr = readMxcsr() & ~kMxcsrFlags;
    asm volatile("ldmxcsr %0" : : "m"(mxcsr));
}

} // namespace

Scope::Scope() noexcept : outermost_(scopeDepth++ == 0)
{
    if (!outermost_) {
        clearFaultFlags();
        return;
    }
    savedControlWord_ = readControlWord();
    savedMxcsr_ = readMxcsr() & ~kMxcsrFlags;
    establish(kControlWord, kMxcsr);
}

Scope::~Scope()
{
    --scopeDepth;
    if (outermost_)
        establish(savedControlWord_, savedMxcsr_);
    else
        clearFaultFlags();
}

void raiseFault(unsigned short statusWord)
{
    establish(kControlWord, kMxcsr);
    if (statusWord & kInvalidFlag)
        throw EInvalidOp();
    if (statusWord & kZeroDivideFlag)
        throw EZeroDivide();
    throw EOverflow();
}

} // namespace humidity::fpu
