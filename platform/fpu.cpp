#include "fpu.h"

#include "exceptions.h"

namespace humidity::fpu {

namespace {

void loadControlWord(unsigned short word) noexcept
{
    asm volatile("fclex\n\tfldcw %0" : : "m"(word));
}

unsigned readMxcsr() noexcept
{
    unsigned value;
    asm volatile("stmxcsr %0" : "=m"(value));
    return value;
}

void loadMxcsr(unsigned value) noexcept
{
    asm volatile("ldmxcsr %0" : : "m"(value));
}

} // namespace

Scope::Scope() noexcept
{
    asm volatile("fnstcw %0" : "=m"(savedControlWord_));
    savedMxcsr_ = readMxcsr();
    loadControlWord(kControlWord);
    loadMxcsr(kMxcsr);
}

Scope::~Scope()
{
    loadControlWord(savedControlWord_);
    loadMxcsr(savedMxcsr_ & ~0x3Fu);
}

void raiseFault(unsigned short statusWord)
{
    asm volatile("fnclex");
    loadMxcsr(readMxcsr() & ~0x3Fu);
    if (statusWord & kInvalidFlag)
        throw EInvalidOp();
    if (statusWord & kZeroDivideFlag)
        throw EZeroDivide();
    throw EOverflow();
}

} // namespace humidity::fpu
