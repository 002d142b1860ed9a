#include "x87_differential.h"

#include "operand_source.h"
#include "numeric/extended/extended_portable.h"
#include "numeric/extended/extended_x87.h"
#include "x87_reference.h"

#include <bit>
#include <cinttypes>
#include <cstdio>
#include <tuple>
#include <type_traits>

namespace humidity::extended::testing {

namespace {

constexpr Operation kOperations[] = {
    Operation::Add,          Operation::Subtract,       Operation::Multiply,           Operation::Divide,
    Operation::AddDouble,    Operation::SubtractDouble, Operation::SubtractFromDouble, Operation::MultiplyDouble,
    Operation::DivideByDouble, Operation::DivideDouble, Operation::Equality,           Operation::Ordering,
    Operation::ToDouble,     Operation::FromDouble,     Operation::FromInt,            Operation::Negate,
    Operation::Abs,
};

// One result as the three implementations are compared on it: an extended
// value's fields, a double's bits in the significand, or a comparison's truth.
struct Observed {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    unsigned flags = 0;

    friend bool operator==(const Observed&, const Observed&) = default;
};

// At most four results per case: the four ordering operators.
struct Observations {
    std::array<Observed, 4> results{};
    int count = 0;

    void add(Observed o) { results[count++] = o; }
    friend bool operator==(const Observations&, const Observations&) = default;
};

// Hides a value from the optimiser so that an operation on it cannot start
// before the flags are cleared.
template <class T>
T opaque(T value)
{
    asm volatile("" : "+m"(value));
    return value;
}

// Clears an implementation's flags, runs the operation and reads them.
template <class Number, class Function>
Observed measure(Function operation)
{
    Number::clearFlags();
    auto result = operation();
    if constexpr (std::is_same_v<decltype(result), bool>) {
        asm volatile("" : "+r"(result));
        return {result, 0, Number::flags()};
    } else if constexpr (std::is_same_v<decltype(result), double>) {
        const unsigned flags = Number::flagsAfter(result);
        return {std::bit_cast<std::uint64_t>(result), 0, flags};
    } else {
        const unsigned flags = Number::flagsAfter(result);
        const ExtendedBits bits = result.bits();
        return {bits.significand, bits.signAndExponent, flags};
    }
}

Observed observed(X87Outcome o)
{
    return {o.bits.significand, o.bits.signAndExponent, o.flags};
}

Observed observed(X87DoubleOutcome o)
{
    return {o.bits, 0, o.flags};
}

std::string describe(ExtendedBits bits)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04x:%016" PRIx64, bits.signAndExponent, bits.significand);
    return text;
}

std::string describe(std::uint64_t doubleBits)
{
    char text[32];
    std::snprintf(text, sizeof text, "double %016" PRIx64, doubleBits);
    return text;
}

std::string describe(const Observations& o)
{
    std::string text;
    for (int i = 0; i < o.count; ++i) {
        char item[48];
        std::snprintf(item, sizeof item, "%s%04x:%016" PRIx64 " flags %02x", i ? ", " : "", o.results[i].signAndExponent,
                      o.results[i].significand, o.results[i].flags);
        text += item;
    }
    return text;
}

OutcomeKind kindOf(ExtendedBits bits)
{
    const int biased = bits.signAndExponent & kExponentMask;
    if (biased == kExponentMask)
        return (bits.significand << 1) == 0 ? OutcomeKind::Infinity : OutcomeKind::NaN;
    if (biased == 0)
        return bits.significand == 0 ? OutcomeKind::Zero : OutcomeKind::Subnormal;
    return OutcomeKind::Normal;
}

OutcomeKind kindOfDouble(std::uint64_t bits)
{
    const auto biased = (bits >> 52) & 0x7FF;
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0x7FF)
        return fraction == 0 ? OutcomeKind::Infinity : OutcomeKind::NaN;
    if (biased == 0)
        return fraction == 0 ? OutcomeKind::Zero : OutcomeKind::Subnormal;
    return OutcomeKind::Normal;
}

OutcomeKind kindOf(X87Relation relation)
{
    switch (relation) {
    case X87Relation::Less:
        return OutcomeKind::Less;
    case X87Relation::Equal:
        return OutcomeKind::Equal;
    case X87Relation::Greater:
        return OutcomeKind::Greater;
    default:
        return OutcomeKind::Unordered;
    }
}

// One case: the unit's results, each type's, and what the unit gave.
struct CaseResults {
    Observations reference, portable, x87Extended;
    OutcomeKind kind;
};

// Each operation as the extended types write it; the double, if any, as b.
template <class A, class B>
auto arithmetic(Operation operation, A a, B b)
{
    switch (operation) {
    case Operation::Add:
    case Operation::AddDouble:
        return a + b;
    case Operation::Subtract:
    case Operation::SubtractDouble:
        return a - b;
    case Operation::SubtractFromDouble:
        return b - a;
    case Operation::Multiply:
    case Operation::MultiplyDouble:
        return a * b;
    case Operation::DivideDouble:
        return b / a;
    default:
        return a / b;
    }
}

template <class Number>
Observed measureBinary(Operation operation, ExtendedBits a, ExtendedBits b)
{
    return measure<Number>([&] { return arithmetic(operation, Number(opaque(a)), Number(opaque(b))); });
}

template <class Number>
Observed measureWithDouble(Operation operation, ExtendedBits a, std::uint64_t b)
{
    return measure<Number>([&] { return arithmetic(operation, Number(opaque(a)), std::bit_cast<double>(opaque(b))); });
}

X87Outcome referenceWithDouble(Operation operation, ExtendedBits a, std::uint64_t b)
{
    switch (operation) {
    case Operation::AddDouble:
        return x87AddDouble(a, b);
    case Operation::SubtractDouble:
        return x87SubtractDouble(a, b);
    case Operation::SubtractFromDouble:
        return x87SubtractFromDouble(b, a);
    case Operation::MultiplyDouble:
        return x87MultiplyDouble(a, b);
    case Operation::DivideByDouble:
        return x87DivideByDouble(a, b);
    default:
        return x87DivideDouble(b, a);
    }
}

X87Outcome referenceBinary(Operation operation, ExtendedBits a, ExtendedBits b)
{
    switch (operation) {
    case Operation::Add:
        return x87Add(a, b);
    case Operation::Subtract:
        return x87Subtract(a, b);
    case Operation::Multiply:
        return x87Multiply(a, b);
    default:
        return x87Divide(a, b);
    }
}

template <class Number>
Observations measureComparison(Operation operation, ExtendedBits a, ExtendedBits b)
{
    Observations o;
    auto compare = [&](auto predicate) { o.add(measure<Number>([&] { return predicate(Number(opaque(a)), Number(opaque(b))); })); };
    if (operation == Operation::Equality) {
        compare([](Number x, Number y) { return x == y; });
        compare([](Number x, Number y) { return x != y; });
    } else {
        compare([](Number x, Number y) { return x < y; });
        compare([](Number x, Number y) { return x <= y; });
        compare([](Number x, Number y) { return x > y; });
        compare([](Number x, Number y) { return x >= y; });
    }
    return o;
}

Observations referenceComparison(Operation operation, ExtendedBits a, ExtendedBits b, X87Relation& relation)
{
    const X87ComparisonOutcome c = operation == Operation::Equality ? x87CompareQuiet(a, b) : x87CompareSignalling(a, b);
    relation = c.relation;
    const bool less = c.relation == X87Relation::Less, equal = c.relation == X87Relation::Equal,
               greater = c.relation == X87Relation::Greater;
    Observations o;
    auto add = [&](bool truth) { o.add({truth, 0, c.flags}); };
    if (operation == Operation::Equality) {
        add(equal);
        add(!equal);
    } else {
        add(less);
        add(less || equal);
        add(greater);
        add(greater || equal);
    }
    return o;
}

template <class Number>
Observed measureUnary(Operation operation, ExtendedBits a)
{
    return measure<Number>([&] {
        const Number x(opaque(a));
        return operation == Operation::Negate ? -x : abs(x);
    });
}

template <class Number>
Observed measureToDouble(ExtendedBits a)
{
    return measure<Number>([&] { return static_cast<double>(Number(opaque(a))); });
}

template <class Number>
Observed measureFromDouble(std::uint64_t d)
{
    return measure<Number>([&] { return Number(std::bit_cast<double>(opaque(d))); });
}

template <class Number>
Observed measureFromInt(std::int32_t i)
{
    return measure<Number>([&] { return Number(static_cast<int>(opaque(i))); });
}

Observations single(Observed o)
{
    Observations observations;
    observations.add(o);
    return observations;
}

bool takesDoubleFirst(Operation operation)
{
    return operation == Operation::SubtractFromDouble || operation == Operation::DivideDouble;
}

// A case's operands, described only should the results differ.
struct Operands {
    ExtendedBits a{}, b{};
    std::uint64_t d = 0;
    std::int32_t i = 0;
};

std::string describe(Operation operation, const Operands& o)
{
    switch (operation) {
    case Operation::AddDouble:
    case Operation::SubtractDouble:
    case Operation::MultiplyDouble:
    case Operation::DivideByDouble:
        return describe(o.a) + ", " + describe(o.d);
    case Operation::SubtractFromDouble:
    case Operation::DivideDouble:
        return describe(o.d) + ", " + describe(o.a);
    case Operation::ToDouble:
    case Operation::Negate:
    case Operation::Abs:
        return describe(o.a);
    case Operation::FromDouble:
        return describe(o.d);
    case Operation::FromInt:
        return std::to_string(o.i);
    default:
        return describe(o.a) + ", " + describe(o.b);
    }
}

// Draws the operands of one case, runs it three ways and says what the unit
// gave.
CaseResults runCase(Operation operation, OperandSource& source, Operands& o)
{
    switch (operation) {
    case Operation::Add:
    case Operation::Subtract:
    case Operation::Multiply:
    case Operation::Divide: {
        std::tie(o.a, o.b) = operation == Operation::Multiply ? source.forProduct()
                             : operation == Operation::Divide ? source.forQuotient()
                                                              : source.forSum();
        const X87Outcome reference = referenceBinary(operation, o.a, o.b);
        return {single(observed(reference)), single(measureBinary<PortableExtended>(operation, o.a, o.b)),
                single(measureBinary<X87Extended>(operation, o.a, o.b)), kindOf(reference.bits)};
    }
    case Operation::AddDouble:
    case Operation::SubtractDouble:
    case Operation::SubtractFromDouble:
    case Operation::MultiplyDouble:
    case Operation::DivideByDouble:
    case Operation::DivideDouble: {
        const bool product = operation == Operation::MultiplyDouble;
        const bool quotient = operation == Operation::DivideByDouble || operation == Operation::DivideDouble;
        std::tie(o.a, o.b) = product ? source.forProduct() : quotient ? source.forQuotient() : source.forSum();
        // The double takes the place of the operand it stands for.
        if (takesDoubleFirst(operation))
            std::swap(o.a, o.b);
        o.d = source.doubleFrom(o.b);
        const X87Outcome reference = referenceWithDouble(operation, o.a, o.d);
        return {single(observed(reference)), single(measureWithDouble<PortableExtended>(operation, o.a, o.d)),
                single(measureWithDouble<X87Extended>(operation, o.a, o.d)), kindOf(reference.bits)};
    }
    case Operation::Equality:
    case Operation::Ordering: {
        std::tie(o.a, o.b) = source.forComparison();
        X87Relation relation;
        Observations reference = referenceComparison(operation, o.a, o.b, relation);
        return {reference, measureComparison<PortableExtended>(operation, o.a, o.b),
                measureComparison<X87Extended>(operation, o.a, o.b), kindOf(relation)};
    }
    case Operation::ToDouble: {
        o.a = source.forDoubleRounding();
        const X87DoubleOutcome reference = x87ToDouble(o.a);
        return {single(observed(reference)), single(measureToDouble<PortableExtended>(o.a)),
                single(measureToDouble<X87Extended>(o.a)), kindOfDouble(reference.bits)};
    }
    case Operation::FromDouble: {
        o.d = source.forLoading();
        const X87Outcome reference = x87FromDouble(o.d);
        return {single(observed(reference)), single(measureFromDouble<PortableExtended>(o.d)),
                single(measureFromDouble<X87Extended>(o.d)), kindOf(reference.bits)};
    }
    case Operation::FromInt: {
        o.i = source.integer();
        const X87Outcome reference = x87FromInt(o.i);
        return {single(observed(reference)), single(measureFromInt<PortableExtended>(o.i)),
                single(measureFromInt<X87Extended>(o.i)), kindOf(reference.bits)};
    }
    default: {
        o.a = source.extended();
        const X87Outcome reference = operation == Operation::Negate ? x87Negate(o.a) : x87Abs(o.a);
        return {single(observed(reference)), single(measureUnary<PortableExtended>(operation, o.a)),
                single(measureUnary<X87Extended>(operation, o.a)), kindOf(reference.bits)};
    }
    }
}

} // namespace

std::span<const Operation> allOperations()
{
    return kOperations;
}

std::string_view nameOf(Operation operation)
{
    static constexpr std::string_view kNames[] = {
        "Add",         "Subtract",       "Multiply",     "Divide",   "AddDouble",  "SubtractDouble",
        "SubtractFromDouble", "MultiplyDouble", "DivideByDouble", "DivideDouble", "Equality",   "Ordering",
        "ToDouble",    "FromDouble",     "FromInt",      "Negate",   "Abs",
    };
    return kNames[static_cast<int>(operation)];
}

std::string_view nameOf(OutcomeKind kind)
{
    static constexpr std::string_view kNames[] = {"zero", "subnormal", "normal",  "infinity", "NaN",
                                                  "less", "equal",     "greater", "unordered"};
    return kNames[static_cast<int>(kind)];
}

DifferentialFigures compareWithX87(Operation operation, std::uint64_t cases, std::uint64_t seed)
{
    const X87Extended::ControlSettings caller = X87Extended::establishControl();
    OperandSource source(seed * 0x9E3779B97F4A7C15 + static_cast<std::uint64_t>(operation));
    DifferentialFigures figures;
    Operands operands;
    for (std::uint64_t i = 0; i < cases; ++i) {
        const CaseResults r = runCase(operation, source, operands);
        ++figures.cases;
        ++figures.outcomes[static_cast<int>(r.kind)];
        const unsigned flags = r.reference.results[0].flags;
        for (int bit = 0; bit < 6; ++bit)
            figures.casesRaising[bit] += (flags >> bit) & 1;
        const bool portableDiffers = r.portable != r.reference;
        const bool x87ExtendedDiffers = r.x87Extended != r.reference;
        figures.portableMismatches += portableDiffers;
        figures.x87ExtendedMismatches += x87ExtendedDiffers;
        if ((portableDiffers || x87ExtendedDiffers) && figures.firstMismatches.size() < 10)
            figures.firstMismatches.push_back(std::string(nameOf(operation)) + "(" + describe(operation, operands) + "): x87 " + describe(r.reference) +
                                              "; PortableExtended " + describe(r.portable) + "; X87Extended " +
                                              describe(r.x87Extended));
    }
    X87Extended::restoreControl(caller);
    return figures;
}

} // namespace humidity::extended::testing
