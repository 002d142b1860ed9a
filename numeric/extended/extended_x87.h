#pragma once

#include "numeric/extended/extended_format.h"

#include <bit>
#include <cfloat>
#include <cstdint>

// GCC only: clang compiles the ordering comparisons of long doubles with
// fucomi, which raises no invalid flag for a quiet NaN.
#if !(defined(__x86_64__) || defined(__i386__)) || !defined(__GNUC__) || defined(__clang__)
#error "X87Extended needs the x87 floating-point unit and GCC"
#endif
static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 80-bit format");

namespace humidity::extended {

// The extended format on the x87 unit itself: a long double, with the
// interface of PortableExtended and every operation inline, so it costs
// nothing over plain long double code. The results are the unit's under the
// control word kControlWord, which Scope (faults.h) puts in place. Mixed
// operations and comparisons are those of GCC's long double code: a double
// operand read from memory (fadd m64 and its kin), == and != by fucomi, the
// ordering operators by fcomi. Like plain code, operations the compiler
// evaluates on constants raise no flags.
class X87Extended {
public:
    // All exceptions masked (they are read from the status word instead of
    // trapping), 64-bit significand, round to nearest.
    static constexpr std::uint16_t kControlWord = 0x037F;
    // Round to nearest and all exceptions masked for the SSE unit, which some
    // library functions use beside the x87 unit.
    static constexpr std::uint32_t kMxcsr = 0x1F80;

    // The settings a thread had before establishControl.
    struct ControlSettings {
        std::uint16_t controlWord = kControlWord;
        std::uint32_t mxcsr = kMxcsr;
    };

    constexpr X87Extended() noexcept = default; // +0
    constexpr explicit X87Extended(ExtendedBits bits) noexcept
        : value_(std::bit_cast<long double>(Layout{bits.significand, bits.signAndExponent, {}}))
    {
    }
    X87Extended(double value) noexcept : value_(value) {}
    X87Extended(int value) noexcept : value_(value) {}

    ExtendedBits bits() const noexcept
    {
        const auto layout = std::bit_cast<Layout>(value_);
        return {layout.significand, layout.signAndExponent};
    }
    explicit operator double() const noexcept { return static_cast<double>(value_); }

    X87Extended operator-() const noexcept { return of(-value_); }
    friend X87Extended abs(X87Extended v) noexcept { return of(__builtin_fabsl(v.value_)); }

    friend X87Extended operator+(X87Extended a, X87Extended b) noexcept { return of(a.value_ + b.value_); }
    friend X87Extended operator-(X87Extended a, X87Extended b) noexcept { return of(a.value_ - b.value_); }
    friend X87Extended operator*(X87Extended a, X87Extended b) noexcept { return of(a.value_ * b.value_); }
    friend X87Extended operator/(X87Extended a, X87Extended b) noexcept { return of(a.value_ / b.value_); }
    // The double straight from memory, as in plain code, but always so: a
    // double loaded first gives other NaNs and flags (see PortableExtended).
    friend X87Extended operator+(X87Extended a, double b) noexcept { return withDouble<Fadd>(a, b); }
    friend X87Extended operator+(double a, X87Extended b) noexcept { return withDouble<Fadd>(b, a); }
    friend X87Extended operator-(X87Extended a, double b) noexcept { return withDouble<Fsub>(a, b); }
    friend X87Extended operator-(double a, X87Extended b) noexcept { return withDouble<Fsubr>(b, a); }
    friend X87Extended operator*(X87Extended a, double b) noexcept { return withDouble<Fmul>(a, b); }
    friend X87Extended operator*(double a, X87Extended b) noexcept { return withDouble<Fmul>(b, a); }
    friend X87Extended operator/(X87Extended a, double b) noexcept { return withDouble<Fdiv>(a, b); }
    friend X87Extended operator/(double a, X87Extended b) noexcept { return withDouble<Fdivr>(b, a); }

    X87Extended& operator+=(X87Extended b) noexcept { return *this = *this + b; }
    X87Extended& operator-=(X87Extended b) noexcept { return *this = *this - b; }
    X87Extended& operator*=(X87Extended b) noexcept { return *this = *this * b; }
    X87Extended& operator/=(X87Extended b) noexcept { return *this = *this / b; }
    X87Extended& operator+=(double b) noexcept { return *this = *this + b; }
    X87Extended& operator-=(double b) noexcept { return *this = *this - b; }
    X87Extended& operator*=(double b) noexcept { return *this = *this * b; }
    X87Extended& operator/=(double b) noexcept { return *this = *this / b; }

    friend bool operator==(X87Extended a, X87Extended b) noexcept { return a.value_ == b.value_; }
    friend bool operator!=(X87Extended a, X87Extended b) noexcept { return a.value_ != b.value_; }
    friend bool operator<(X87Extended a, X87Extended b) noexcept { return a.value_ < b.value_; }
    friend bool operator<=(X87Extended a, X87Extended b) noexcept { return a.value_ <= b.value_; }
    friend bool operator>(X87Extended a, X87Extended b) noexcept { return a.value_ > b.value_; }
    friend bool operator>=(X87Extended a, X87Extended b) noexcept { return a.value_ >= b.value_; }

    // The exception flags (FaultFlag) of the x87 unit alone, where every
    // operation of the format and its conversions to and from double run:
    // the software format raises flags for its own operations only, so
    // plain double arithmetic beside it (on the SSE unit here) must not
    // count, or a double's overflow would fault the next extended step here
    // and not on other processors.
    static unsigned flags() noexcept
    {
        std::uint16_t status;
        asm volatile("fnstsw %0" : "=am"(status));
        return status & kFlagBits;
    }

    static void clearFlags() noexcept
    {
        std::uint32_t sse;
        asm volatile("fnclex\n\tstmxcsr %0" : "=m"(sse));
        sse &= ~kFlagBits;
        asm volatile("ldmxcsr %0" : : "m"(sse));
    }

    // The flags once the value has been computed: the empty asm pins it in a
    // register before the status word is read, so the compiler cannot move
    // the computation past the reading.
    static unsigned flagsAfter(X87Extended& value) noexcept
    {
        asm volatile("" : "+t"(value.value_));
        return flags();
    }
    static unsigned flagsAfter(double& value) noexcept
    {
        asm volatile("" : "+x"(value));
        return flags();
    }

    // Puts kControlWord and kMxcsr in place and returns what was there.
    // Loading a control register stalls the pipeline, so each is loaded only
    // when it differs.
    static ControlSettings establishControl() noexcept
    {
        ControlSettings previous;
        asm volatile("fnstcw %0\n\tstmxcsr %1" : "=m"(previous.controlWord), "=m"(previous.mxcsr));
        previous.mxcsr &= ~kFlagBits;
        restoreControl(ControlSettings{});
        return previous;
    }

    static void restoreControl(ControlSettings settings) noexcept
    {
        std::uint16_t controlWord;
        std::uint32_t mxcsr;
        asm volatile("fnstcw %0\n\tstmxcsr %1" : "=m"(controlWord), "=m"(mxcsr));
        if (controlWord != settings.controlWord)
            asm volatile("fldcw %0" : : "m"(settings.controlWord));
        if ((mxcsr & ~kFlagBits) != settings.mxcsr) {
            mxcsr = settings.mxcsr | (mxcsr & kFlagBits);
            asm volatile("ldmxcsr %0" : : "m"(mxcsr));
        }
    }

private:
    static constexpr unsigned kFlagBits = 0x3F;

    // A long double's bytes: the first ten hold the format, the rest pad.
    struct Layout {
        std::uint64_t significand;
        std::uint16_t signAndExponent;
        unsigned char padding[sizeof(long double) - 10];
    };
    static_assert(sizeof(Layout) == sizeof(long double));

    // The instructions with a double operand in memory; "r" ones take it as
    // the minuend or dividend.
    enum DoubleInstruction { Fadd, Fsub, Fsubr, Fmul, Fdiv, Fdivr };

    template <DoubleInstruction instruction>
    static X87Extended withDouble(X87Extended a, double b) noexcept
    {
        if constexpr (instruction == Fadd)
            asm("faddl %1" : "+t"(a.value_) : "m"(b));
        else if constexpr (instruction == Fsub)
            asm("fsubl %1" : "+t"(a.value_) : "m"(b));
        else if constexpr (instruction == Fsubr)
            asm("fsubrl %1" : "+t"(a.value_) : "m"(b));
        else if constexpr (instruction == Fmul)
            asm("fmull %1" : "+t"(a.value_) : "m"(b));
        else if constexpr (instruction == Fdiv)
            asm("fdivl %1" : "+t"(a.value_) : "m"(b));
        else
            asm("fdivrl %1" : "+t"(a.value_) : "m"(b));
        return a;
    }

    static X87Extended of(long double value) noexcept
    {
        X87Extended v;
        v.value_ = value;
        return v;
    }

    long double value_ = 0;
};

} // namespace humidity::extended
