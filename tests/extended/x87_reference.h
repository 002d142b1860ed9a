#pragma once

#include "numeric/extended/extended_format.h"

#include <cstdint>

// The x87 unit's own results for the operations the extended types offer,
// each by the instruction GCC compiles it to, with the exception flags it
// raises: the reference both extended types are compared with. Needs the
// unit's control word at X87Extended::kControlWord.
namespace humidity::extended::testing {

struct X87Outcome {
    ExtendedBits bits;
    unsigned flags;
};

struct X87DoubleOutcome {
    std::uint64_t bits;
    unsigned flags;
};

enum class X87Relation { Less, Equal, Greater, Unordered };

struct X87ComparisonOutcome {
    X87Relation relation;
    unsigned flags;
};

X87Outcome x87Add(ExtendedBits a, ExtendedBits b);
X87Outcome x87Subtract(ExtendedBits a, ExtendedBits b);
X87Outcome x87Multiply(ExtendedBits a, ExtendedBits b);
X87Outcome x87Divide(ExtendedBits a, ExtendedBits b);
// With a double read from memory, on either side.
X87Outcome x87AddDouble(ExtendedBits a, std::uint64_t b);
X87Outcome x87SubtractDouble(ExtendedBits a, std::uint64_t b);
X87Outcome x87SubtractFromDouble(std::uint64_t a, ExtendedBits b);
X87Outcome x87MultiplyDouble(ExtendedBits a, std::uint64_t b);
X87Outcome x87DivideByDouble(ExtendedBits a, std::uint64_t b);
X87Outcome x87DivideDouble(std::uint64_t a, ExtendedBits b);
X87Outcome x87Negate(ExtendedBits a);
X87Outcome x87Abs(ExtendedBits a);
X87Outcome x87FromDouble(std::uint64_t a);
X87Outcome x87FromInt(std::int32_t a);
X87DoubleOutcome x87ToDouble(ExtendedBits a);
X87ComparisonOutcome x87CompareQuiet(ExtendedBits a, ExtendedBits b);      // fucomi
X87ComparisonOutcome x87CompareSignalling(ExtendedBits a, ExtendedBits b); // fcomi

} // namespace humidity::extended::testing
