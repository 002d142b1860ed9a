#pragma once

#include "numeric/extended/extended.h"

#include <utility>

// The formulas detect invalid operations, divisions by zero and overflows by
// reading the exception flags after each step instead of trapping, so no
// signal handler is involved and a fault can never leave the x87 unit
// half-configured.
namespace humidity::extended {

// For the outermost scope on a thread, puts the unit's control settings in
// place for the scope's lifetime whatever a library or the caller had set
// (the x87 unit's kControlWord and kMxcsr; nothing for the software), and
// brings the caller's back on leaving. Every scope, nested ones too, clears
// the fault flags when it begins and when it ends: a flag lives no longer
// than the scope it was raised in. So each step of a computation whose
// faults are its own (a station's pressure, a coefficient, a command, an
// uncertainty) runs in a scope of its own, and a flag one step raised and
// did not report, such as an ordered comparison with a NaN, can never be
// taken for a fault of another.
class Scope {
public:
    Scope() noexcept;
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    bool outermost_;
    Extended::ControlSettings saved_{};
};

// f() run as one step, in a Scope of its own.
template <typename Step>
decltype(auto) inOwnScope(Step&& f)
{
    const Scope scope;
    return std::forward<Step>(f)();
}

// Clears the flags and throws EInvalidOp, EZeroDivide or EOverflow for the
// first of those fault flags that is set, in that order.
[[noreturn]] void raiseFault(unsigned flags);

inline void throwOnFault(unsigned flags)
{
    if (flags & kFaultFlags) [[unlikely]]
        raiseFault(flags);
}

// v once the operations that produced it have been checked for faults.
inline Extended checked(Extended v)
{
    throwOnFault(Extended::flagsAfter(v));
    return v;
}

// v rounded to a double: a magnitude beyond the double range is an overflow,
// one below it becomes a subnormal number or zero silently.
inline double roundToDouble(Extended v)
{
    auto d = static_cast<double>(v);
    throwOnFault(Extended::flagsAfter(d));
    return d;
}

} // namespace humidity::extended
