#include "numeric/extended/faults.h"

#include "numeric/exceptions.h"

namespace humidity::extended {

namespace {

// Scopes open on this thread.
thread_local int scopeDepth = 0;

// Clearing the x87 unit's flags stalls its pipeline: only when there is a
// fault to clear. Inexact and underflow are harmless and may stay.
void clearFaults() noexcept
{
    if (Extended::flags() & kFaultFlags)
        Extended::clearFlags();
}

} // namespace

Scope::Scope() noexcept : outermost_(scopeDepth++ == 0)
{
    if (outermost_)
        saved_ = Extended::establishControl();
    clearFaults();
}

Scope::~Scope()
{
    --scopeDepth;
    if (outermost_)
        Extended::restoreControl(saved_);
    clearFaults();
}

void raiseFault(unsigned flags)
{
    Extended::clearFlags();
    if (flags & kInvalidFlag)
        throw EInvalidOp();
    if (flags & kZeroDivideFlag)
        throw EZeroDivide();
    throw EOverflow();
}

} // namespace humidity::extended
