#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Both extended types against the x87 unit on the same operands: result bits
// and exception flags, case by case.
namespace humidity::extended::testing {

enum class Operation {
    Add,
    Subtract,
    Multiply,
    Divide,
    AddDouble,          // extended + double
    SubtractDouble,     // extended − double
    SubtractFromDouble, // double − extended
    MultiplyDouble,     // extended × double
    DivideByDouble,     // extended ÷ double
    DivideDouble,       // double ÷ extended
    Equality,           // == and !=
    Ordering,           // <, <=, > and >=
    ToDouble,
    FromDouble,
    FromInt,
    Negate,
    Abs,
};

std::span<const Operation> allOperations();
std::string_view nameOf(Operation operation);

// What the unit's results were, to show that the operands reached the edges.
enum class OutcomeKind { Zero, Subnormal, Normal, Infinity, NaN, Less, Equal, Greater, Unordered, Count };
std::string_view nameOf(OutcomeKind kind);

struct DifferentialFigures {
    std::uint64_t cases = 0;
    std::uint64_t portableMismatches = 0;
    std::uint64_t x87ExtendedMismatches = 0;
    std::vector<std::string> firstMismatches;
    std::array<std::uint64_t, 6> casesRaising{}; // by flag bit, 0 for invalid to 5 for inexact
    std::array<std::uint64_t, static_cast<int>(OutcomeKind::Count)> outcomes{};
};

// Runs `cases` cases of one operation from a fixed seed.
DifferentialFigures compareWithX87(Operation operation, std::uint64_t cases, std::uint64_t seed);

} // namespace humidity::extended::testing
