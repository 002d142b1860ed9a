#pragma once

#include "numeric/extended/extended_format.h"

#include <cfenv>

namespace humidity::extended {

// The 80-bit extended format computed with integer arithmetic alone, bit for
// bit and flag for flag as the x87 unit computes with its control word at
// 0x037F: 64-bit significand, round to nearest with ties to even, every
// exception masked. Processors without that unit (64-bit ARM, WebAssembly)
// thus give the x87 unit's results. The exception flags each operation raises
// accumulate per thread at the x87 status word's bit positions.
//
// NaNs are those of the unit: a signalling operand is quieted and raises the
// invalid flag; of two NaN operands a quiet one wins over a signalling one,
// then the larger significand, then the positive sign; an invalid operation
// gives the default NaN; the unit's unsupported encodings (an exponent other
// than zero with a clear integer bit) are invalid operands. A denormal operand
// raises the denormal flag unless a NaN, an invalid operation or a division
// by zero takes precedence.
class PortableExtended {
public:
    // The software always computes as above; what it sets is the rounding of
    // the processor's own doubles, which the formulas use beside it (the
    // double-double arithmetic of the inverses, the doubles between steps):
    // to nearest, whatever the caller chose.
    struct ControlSettings {
        int rounding = 0;
    };

    constexpr PortableExtended() noexcept = default; // +0
    constexpr explicit PortableExtended(ExtendedBits bits) noexcept : bits_(bits) {}
    // Exact, as the unit loads a double: a subnormal one raises the denormal
    // flag, a signalling NaN is quieted with the invalid flag.
    PortableExtended(double value) noexcept;
    PortableExtended(int value) noexcept; // exact

    constexpr ExtendedBits bits() const noexcept { return bits_; }
    // Rounded to nearest even as the unit stores a double: beyond the double
    // range ±inf with the overflow and inexact flags; a tiny result subnormal
    // or zero with the underflow flag when inexact.
    explicit operator double() const noexcept;

    constexpr PortableExtended operator-() const noexcept
    {
        return PortableExtended(ExtendedBits{bits_.significand, static_cast<std::uint16_t>(bits_.signAndExponent ^ kSignBit)});
    }
    friend constexpr PortableExtended abs(PortableExtended v) noexcept
    {
        return PortableExtended(ExtendedBits{v.bits_.significand, static_cast<std::uint16_t>(v.bits_.signAndExponent & ~kSignBit)});
    }

    friend PortableExtended operator+(PortableExtended a, PortableExtended b) noexcept;
    friend PortableExtended operator-(PortableExtended a, PortableExtended b) noexcept;
    friend PortableExtended operator*(PortableExtended a, PortableExtended b) noexcept;
    friend PortableExtended operator/(PortableExtended a, PortableExtended b) noexcept;
    // A double operand as the unit takes one from memory (fadd m64 and its
    // kin): the same as converting it first, except that a signalling double
    // beside a quiet NaN gives that quiet NaN.
    friend PortableExtended operator+(PortableExtended a, double b) noexcept;
    friend PortableExtended operator+(double a, PortableExtended b) noexcept;
    friend PortableExtended operator-(PortableExtended a, double b) noexcept;
    friend PortableExtended operator-(double a, PortableExtended b) noexcept;
    friend PortableExtended operator*(PortableExtended a, double b) noexcept;
    friend PortableExtended operator*(double a, PortableExtended b) noexcept;
    friend PortableExtended operator/(PortableExtended a, double b) noexcept;
    friend PortableExtended operator/(double a, PortableExtended b) noexcept;

    PortableExtended& operator+=(PortableExtended b) noexcept { return *this = *this + b; }
    PortableExtended& operator-=(PortableExtended b) noexcept { return *this = *this - b; }
    PortableExtended& operator*=(PortableExtended b) noexcept { return *this = *this * b; }
    PortableExtended& operator/=(PortableExtended b) noexcept { return *this = *this / b; }
    PortableExtended& operator+=(double b) noexcept { return *this = *this + b; }
    PortableExtended& operator-=(double b) noexcept { return *this = *this - b; }
    PortableExtended& operator*=(double b) noexcept { return *this = *this * b; }
    PortableExtended& operator/=(double b) noexcept { return *this = *this / b; }

    // As GCC compiles comparisons of long doubles: == and != with fucomi,
    // which raises the invalid flag for a signalling NaN only; the ordering
    // operators with fcomi, which raises it for any NaN. A NaN is unordered
    // with everything: only != holds.
    friend bool operator==(PortableExtended a, PortableExtended b) noexcept;
    friend bool operator!=(PortableExtended a, PortableExtended b) noexcept;
    friend bool operator<(PortableExtended a, PortableExtended b) noexcept;
    friend bool operator<=(PortableExtended a, PortableExtended b) noexcept;
    friend bool operator>(PortableExtended a, PortableExtended b) noexcept;
    friend bool operator>=(PortableExtended a, PortableExtended b) noexcept;

    // The exception flags (FaultFlag) raised on this thread since they were
    // last cleared.
    static unsigned flags() noexcept;
    static void clearFlags() noexcept;
    // The flags once a value has been computed: software operations raise
    // theirs as they return, so there is nothing to wait for.
    static unsigned flagsAfter(const PortableExtended&) noexcept { return flags(); }
    static unsigned flagsAfter(const double&) noexcept { return flags(); }
    static ControlSettings establishControl() noexcept
    {
        const int rounding = std::fegetround();
        if (rounding != FE_TONEAREST)
            std::fesetround(FE_TONEAREST);
        return {rounding};
    }
    static void restoreControl(ControlSettings settings) noexcept
    {
        if (settings.rounding != FE_TONEAREST)
            std::fesetround(settings.rounding);
    }

private:
    ExtendedBits bits_;
};

} // namespace humidity::extended
