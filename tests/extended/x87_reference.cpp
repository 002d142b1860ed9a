#include "x87_reference.h"

#include <cstring>

namespace humidity::extended::testing {

namespace {

constexpr unsigned kFlagBits = 0x3F;

// The ten bytes fldt and fstpt read and write.
struct Register {
    unsigned char bytes[10];
};

Register toRegister(ExtendedBits bits)
{
    Register r;
    std::memcpy(r.bytes, &bits.significand, 8);
    std::memcpy(r.bytes + 8, &bits.signAndExponent, 2);
    return r;
}

ExtendedBits fromRegister(const Register& r)
{
    ExtendedBits bits;
    std::memcpy(&bits.significand, r.bytes, 8);
    std::memcpy(&bits.signAndExponent, r.bytes + 8, 2);
    return bits;
}

// ST(0) = a and ST(1) = b, then the instruction, which leaves its result in
// ST(0); the flags are cleared first.
#define X87_BINARY(instruction)                                                                                       \
    Register ra = toRegister(a), rb = toRegister(b), result;                                                          \
    std::uint16_t status;                                                                                             \
    asm volatile("fnclex\n\tfldt %2\n\tfldt %3\n\t" instruction "\n\tfstpt %0\n\tfstp %%st(0)\n\tfnstsw %1"             \
                 : "=m"(result), "=am"(status)                                                                          \
                 : "m"(rb), "m"(ra)                                                                                     \
                 : "st", "st(1)");                                                                                      \
    return {fromRegister(result), status & kFlagBits}

// ST(0) = the extended operand, the instruction takes the double from memory.
#define X87_WITH_DOUBLE(instruction, extended, m64)                                                                   \
    Register r = toRegister(extended), result;                                                                        \
    std::uint16_t status;                                                                                             \
    asm volatile("fnclex\n\tfldt %2\n\t" instruction " %3\n\tfstpt %0\n\tfnstsw %1"                                     \
                 : "=m"(result), "=am"(status)                                                                          \
                 : "m"(r), "m"(m64)                                                                                     \
                 : "st");                                                                                               \
    return {fromRegister(result), status & kFlagBits}

#define X87_UNARY(instruction)                                                                                        \
    Register r = toRegister(a), result;                                                                               \
    std::uint16_t status;                                                                                             \
    asm volatile("fnclex\n\tfldt %2\n\t" instruction "\n\tfstpt %0\n\tfnstsw %1"                                        \
                 : "=m"(result), "=am"(status)                                                                          \
                 : "m"(r)                                                                                               \
                 : "st");                                                                                               \
    return {fromRegister(result), status & kFlagBits}

#define X87_COMPARE(instruction)                                                                                      \
    Register ra = toRegister(a), rb = toRegister(b);                                                                  \
    std::uint16_t status;                                                                                             \
    unsigned char below, equal, unordered;                                                                            \
    asm volatile("fnclex\n\tfldt %5\n\tfldt %4\n\t" instruction " %%st(1), %%st\n\tfstp %%st(0)\n\t"                    \
                 "setb %1\n\tsete %2\n\tsetp %3\n\tfnstsw %0"                                                           \
                 : "=am"(status), "=m"(below), "=m"(equal), "=m"(unordered)                                             \
                 : "m"(ra), "m"(rb)                                                                                     \
                 : "st", "st(1)", "cc");                                                                                \
    const X87Relation relation = unordered ? X87Relation::Unordered                                                   \
                                 : equal   ? X87Relation::Equal                                                       \
                                 : below   ? X87Relation::Less                                                        \
                                           : X87Relation::Greater;                                                    \
    return {relation, status & kFlagBits}

} // namespace

// In AT&T syntax "fsub %st(1), %st" is ST(0) = ST(0) − ST(1).
X87Outcome x87Add(ExtendedBits a, ExtendedBits b) { X87_BINARY("fadd %%st(1), %%st"); }
X87Outcome x87Subtract(ExtendedBits a, ExtendedBits b) { X87_BINARY("fsub %%st(1), %%st"); }
X87Outcome x87Multiply(ExtendedBits a, ExtendedBits b) { X87_BINARY("fmul %%st(1), %%st"); }
X87Outcome x87Divide(ExtendedBits a, ExtendedBits b) { X87_BINARY("fdiv %%st(1), %%st"); }

X87Outcome x87AddDouble(ExtendedBits a, std::uint64_t b) { X87_WITH_DOUBLE("faddl", a, b); }
X87Outcome x87SubtractDouble(ExtendedBits a, std::uint64_t b) { X87_WITH_DOUBLE("fsubl", a, b); }
X87Outcome x87SubtractFromDouble(std::uint64_t a, ExtendedBits b) { X87_WITH_DOUBLE("fsubrl", b, a); }
X87Outcome x87MultiplyDouble(ExtendedBits a, std::uint64_t b) { X87_WITH_DOUBLE("fmull", a, b); }
X87Outcome x87DivideByDouble(ExtendedBits a, std::uint64_t b) { X87_WITH_DOUBLE("fdivl", a, b); }
X87Outcome x87DivideDouble(std::uint64_t a, ExtendedBits b) { X87_WITH_DOUBLE("fdivrl", b, a); }

X87Outcome x87Negate(ExtendedBits a) { X87_UNARY("fchs"); }
X87Outcome x87Abs(ExtendedBits a) { X87_UNARY("fabs"); }

X87Outcome x87FromDouble(std::uint64_t a)
{
    Register result;
    std::uint16_t status;
    asm volatile("fnclex\n\tfldl %2\n\tfstpt %0\n\tfnstsw %1" : "=m"(result), "=am"(status) : "m"(a) : "st");
    return {fromRegister(result), status & kFlagBits};
}

X87Outcome x87FromInt(std::int32_t a)
{
    Register result;
    std::uint16_t status;
    asm volatile("fnclex\n\tfildl %2\n\tfstpt %0\n\tfnstsw %1" : "=m"(result), "=am"(status) : "m"(a) : "st");
    return {fromRegister(result), status & kFlagBits};
}

X87DoubleOutcome x87ToDouble(ExtendedBits a)
{
    Register r = toRegister(a);
    std::uint64_t result;
    std::uint16_t status;
    asm volatile("fnclex\n\tfldt %2\n\tfstpl %0\n\tfnstsw %1" : "=m"(result), "=am"(status) : "m"(r) : "st");
    return {result, status & kFlagBits};
}

X87ComparisonOutcome x87CompareQuiet(ExtendedBits a, ExtendedBits b) { X87_COMPARE("fucomip"); }
X87ComparisonOutcome x87CompareSignalling(ExtendedBits a, ExtendedBits b) { X87_COMPARE("fcomip"); }

} // namespace humidity::extended::testing
