// PortableExtended and X87Extended against the x87 unit itself, a million
// cases per operation: every result's bits and every exception flag.

#include "extended/x87_differential.h"
#include "numeric/extended/extended_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace humidity::extended::testing {
namespace {

constexpr std::uint64_t kSeed = 20261215;
constexpr std::uint64_t kCases = 1'000'000;

// What the operands must lead the unit to, to have reached the edges: every
// kind of result and every exception flag the operation can give.
struct Reach {
    std::vector<OutcomeKind> outcomes;
    unsigned flags;
};

Reach reachOf(Operation operation)
{
    using enum OutcomeKind;
    const std::vector<OutcomeKind> values = {Zero, Subnormal, Normal, Infinity, NaN};
    const unsigned arithmetic = kInvalidFlag | kDenormalFlag | kOverflowFlag | kUnderflowFlag | kInexactFlag;
    switch (operation) {
    // A sum too small for normal numbers is exact: it never underflows. With
    // a double, it cannot overflow either.
    case Operation::Add:
    case Operation::Subtract:
        return {values, arithmetic & ~kUnderflowFlag};
    case Operation::AddDouble:
    case Operation::SubtractDouble:
    case Operation::SubtractFromDouble:
        return {values, arithmetic & ~kUnderflowFlag & ~kOverflowFlag};
    case Operation::Divide:
    case Operation::DivideByDouble:
    case Operation::DivideDouble:
        return {values, arithmetic | kZeroDivideFlag};
    case Operation::Equality:
    case Operation::Ordering:
        return {{Less, Equal, Greater, Unordered}, kInvalidFlag | kDenormalFlag};
    case Operation::ToDouble:
        return {values, kInvalidFlag | kOverflowFlag | kUnderflowFlag | kInexactFlag};
    case Operation::FromDouble:
        return {{Zero, Normal, Infinity, NaN}, kInvalidFlag | kDenormalFlag};
    case Operation::FromInt:
        return {{Zero, Normal}, 0};
    case Operation::Negate:
    case Operation::Abs:
        return {values, 0};
    default:
        return {values, arithmetic};
    }
}

class AgainstTheX87Unit : public ::testing::TestWithParam<Operation> {};

TEST_P(AgainstTheX87Unit, SameBitsAndFlagsOverAMillionCasesAtTheEdges)
{
    const Operation operation = GetParam();
    const DifferentialFigures figures = compareWithX87(operation, kCases, kSeed);
    for (const std::string& mismatch : figures.firstMismatches)
        ADD_FAILURE() << mismatch;
    EXPECT_EQ(figures.portableMismatches, 0u);
    EXPECT_EQ(figures.x87ExtendedMismatches, 0u);

    const Reach reach = reachOf(operation);
    constexpr std::uint64_t kAtLeast = 200;
    for (const OutcomeKind kind : reach.outcomes)
        EXPECT_GE(figures.outcomes[static_cast<int>(kind)], kAtLeast) << "results " << nameOf(kind);
    for (int bit = 0; bit < 6; ++bit) {
        if (reach.flags & (1u << bit))
            EXPECT_GE(figures.casesRaising[bit], kAtLeast) << "flag " << (1u << bit);
        else
            EXPECT_EQ(figures.casesRaising[bit], 0u) << "flag " << (1u << bit);
    }
    std::string reached;
    for (int kind = 0; kind < static_cast<int>(OutcomeKind::Count); ++kind)
        if (figures.outcomes[kind] != 0)
            reached += " " + std::string(nameOf(static_cast<OutcomeKind>(kind))) + " " + std::to_string(figures.outcomes[kind]);
    std::printf("%s:%s\n", std::string(nameOf(operation)).c_str(), reached.c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, AgainstTheX87Unit, ::testing::ValuesIn(allOperations()),
                         [](const ::testing::TestParamInfo<Operation>& info) { return std::string(nameOf(info.param)); });

} // namespace
} // namespace humidity::extended::testing
