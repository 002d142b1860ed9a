#pragma once

#include <cfloat>

// The formulas are evaluated on the x87 unit in its 80-bit format and detect
// invalid operations, divisions by zero and overflows by reading the unit's
// status word after each step instead of trapping, so no signal handler is
// involved and a fault can never leave the unit half-configured.
#if !(defined(__x86_64__) || defined(__i386__)) || !defined(__GNUC__)
#error "The calculator needs the x87 floating-point unit and a GNU-compatible compiler"
#endif
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit format");

namespace humidity::fpu {

// The control word every computation runs with: all exceptions masked (they
// are detected from the status word), 64-bit significand, round to nearest.
inline constexpr unsigned short kControlWord = 0x037F;
// Round to nearest and all exceptions masked for the SSE unit, which some
// library functions use beside the x87 unit.
inline constexpr unsigned kMxcsr = 0x1F80;

// Puts the units into the state above for its lifetime, whatever a library
// or the caller had set; on leaving, the caller's control settings come back.
// Every scope, nested or not, starts with the fault flags clear and leaves
// them clear, so a flag that something before it raised (reading a text
// beyond the range, a library call) never reaches the computation inside.
class Scope {
public:
    Scope() noexcept;
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    // Within another scope on this thread the control settings are already
    // so: only the flags need looking at.
    bool outermost_;
    unsigned short savedControlWord_ = 0;
    unsigned savedMxcsr_ = 0;
};

// Throws EInvalidOp, EZeroDivide or EOverflow for a fault flag that is set.
[[noreturn]] void raiseFault(unsigned short statusWord);

inline constexpr unsigned short kInvalidFlag = 0x01;
inline constexpr unsigned short kZeroDivideFlag = 0x04;
inline constexpr unsigned short kOverflowFlag = 0x08;

// The fault flags of both units: the x87 status word and the SSE control and
// status register keep them at the same bit positions, and the C library's
// extended functions raise some faults (such as log10l of a negative number)
// through the SSE unit.
inline unsigned short statusWord() noexcept
{
    unsigned short word;
    unsigned sse;
    asm volatile("fnstsw %0\n\tstmxcsr %1" : "=am"(word), "=m"(sse));
    return static_cast<unsigned short>(word | (sse & 0x3F));
}

// Returns v once the operations that produced it have been checked for
// faults. The empty asm pins v in an x87 register before the status word is
// read, so the compiler cannot move the computation past the check.
inline long double checked(long double v)
{
    asm volatile("" : "+t"(v));
    const unsigned short word = statusWord();
    if (word & (kInvalidFlag | kZeroDivideFlag | kOverflowFlag)) [[unlikely]]
        raiseFault(word);
    return v;
}

// Rounds an extended value to a double; a magnitude beyond the double range
// is an overflow, one below it becomes a subnormal number or zero silently.
inline double roundToDouble(long double v)
{
    double d = static_cast<double>(v);
    asm volatile("" : "+x"(d));
    const unsigned short word = statusWord();
    if (word & (kInvalidFlag | kZeroDivideFlag | kOverflowFlag)) [[unlikely]]
        raiseFault(word);
    return d;
}

} // namespace humidity::fpu
