// Cost per operation of the extended format on the x87 unit (X87Extended,
// plain long double code) and in software (PortableExtended), on operands of
// the formulas' magnitudes.

#include "numeric/extended/extended_portable.h"
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define HUMIDITY_BENCH_X87
#include "numeric/extended/extended_x87.h"
#endif

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace {

using namespace humidity::extended;

constexpr std::size_t kCount = 256;

// Temperatures, pressures, coefficients and vapour pressures, as the
// formulas see them; the second operand of each pair a double.
template <class Number>
struct Operands {
    std::array<Number, kCount> a{}, b{};
    std::array<double, kCount> d{};

    Operands()
    {
        for (std::size_t i = 0; i < kCount; ++i) {
            const int k = static_cast<int>(i);
            d[i] = -40.0 + 0.37 * k;
            a[i] = Number(d[i] + 273.15) / Number(273.16);
            b[i] = Number(101.325 - 0.05 * k) * 0.000662;
        }
    }
};

struct Add {
    template <class A, class B>
    auto operator()(A a, B b) const { return a + b; }
};
struct Subtract {
    template <class A, class B>
    auto operator()(A a, B b) const { return a - b; }
};
struct Multiply {
    template <class A, class B>
    auto operator()(A a, B b) const { return a * b; }
};
struct Divide {
    template <class A, class B>
    auto operator()(A a, B b) const { return a / b; }
};
struct Less {
    template <class A, class B>
    bool operator()(A a, B b) const { return a < b; }
};
struct Equal {
    template <class A, class B>
    bool operator()(A a, B b) const { return a == b; }
};

// Runs an operation on each operand in turn.
template <class Number, class Function>
void run(benchmark::State& state, Function operation)
{
    const Operands<Number> operands;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(operation(operands, i));
        i = (i + 1) % kCount;
    }
}

template <class Number, class Operation>
void BM_Extended(benchmark::State& state)
{
    run<Number>(state, [](const Operands<Number>& o, std::size_t i) { return Operation()(o.a[i], o.b[i]); });
}

template <class Number, class Operation>
void BM_WithDouble(benchmark::State& state)
{
    run<Number>(state, [](const Operands<Number>& o, std::size_t i) { return Operation()(o.a[i], o.d[i]); });
}

template <class Number>
void BM_ToDouble(benchmark::State& state)
{
    run<Number>(state, [](const Operands<Number>& o, std::size_t i) { return static_cast<double>(o.a[i]); });
}

template <class Number>
void BM_FromDouble(benchmark::State& state)
{
    run<Number>(state, [](const Operands<Number>& o, std::size_t i) { return Number(o.d[i]); });
}

#define EXTENDED_BENCHMARKS(Number)                                                                                   \
    BENCHMARK_TEMPLATE(BM_Extended, Number, Add);                                                                     \
    BENCHMARK_TEMPLATE(BM_Extended, Number, Subtract);                                                                \
    BENCHMARK_TEMPLATE(BM_Extended, Number, Multiply);                                                                \
    BENCHMARK_TEMPLATE(BM_Extended, Number, Divide);                                                                  \
    BENCHMARK_TEMPLATE(BM_Extended, Number, Less);                                                                    \
    BENCHMARK_TEMPLATE(BM_Extended, Number, Equal);                                                                   \
    BENCHMARK_TEMPLATE(BM_WithDouble, Number, Add);                                                                   \
    BENCHMARK_TEMPLATE(BM_WithDouble, Number, Multiply);                                                              \
    BENCHMARK_TEMPLATE(BM_WithDouble, Number, Divide);                                                                \
    BENCHMARK_TEMPLATE(BM_ToDouble, Number);                                                                          \
    BENCHMARK_TEMPLATE(BM_FromDouble, Number)

#ifdef HUMIDITY_BENCH_X87
EXTENDED_BENCHMARKS(X87Extended);
#endif
EXTENDED_BENCHMARKS(PortableExtended);

} // namespace

BENCHMARK_MAIN();
