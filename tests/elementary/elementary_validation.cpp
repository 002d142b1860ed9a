// The correctly rounded power of ten and decimal logarithm against GNU MPFR
// on far more arguments than the tests take (10^8 drawn over the ranges the
// tests sample, and 10^6 near halfway points, per function), and, on x86,
// how often the C library's exp10l and log10l differ from them.
// The test command does not run it: run by hand, under nice.
//
// Usage: elementary_validation [MILLIONS_OF_ARGUMENTS_PER_FUNCTION]

#include "argument_sampler.h"
#include "sweep.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#if defined(__x86_64__) || defined(__i386__)
#include "tests/long_double_bits.h"
#include "numeric/elementary/elementary.h"
#include "numeric/extended/faults.h"

#include <cmath>
#endif

namespace humidity::elementary {
namespace {

using namespace extended;

struct Range {
    const char* name;
    Function function;
    double share; // of the arguments drawn for the function
    ExtendedBits (*next)(ArgumentSampler&);
};

const Range kRanges[] = {
    {"power, formula range [-12, 25]", Function::PowerOfTen, 0.4, [](ArgumentSampler& s) { return s.uniform(-12, 25); }},
    {"power, |x| from 2^-72 to 2^14", Function::PowerOfTen, 0.4,
     [](ArgumentSampler& s) { return s.withExponent(kExponentBias - 72, kExponentBias + 13, true); }},
    {"power, whole format", Function::PowerOfTen, 0.2, [](ArgumentSampler& s) { return s.withExponent(0, 0x7FFE, true); }},
    {"logarithm, kelvins [0, 10^4]", Function::LogarithmTen, 0.4, [](ArgumentSampler& s) { return s.uniform(0, 10000); }},
    {"logarithm, whole format", Function::LogarithmTen, 0.3,
     [](ArgumentSampler& s) { return s.withExponent(0, 0x7FFE, false); }},
    {"logarithm, subnormals", Function::LogarithmTen, 0.1, [](ArgumentSampler& s) { return s.withExponent(0, 0, false); }},
    {"logarithm, largest binade", Function::LogarithmTen, 0.05,
     [](ArgumentSampler& s) { return s.withExponent(0x7FFE, 0x7FFE, false); }},
    {"logarithm, within 2^-10 of 1", Function::LogarithmTen, 0.15, [](ArgumentSampler& s) { return s.nearOne(); }},
    {"power, near halfway points", Function::PowerOfTen, 0, [](ArgumentSampler& s) { return s.powerNearHalfway(); }},
    {"logarithm, near halfway points", Function::LogarithmTen, 0,
     [](ArgumentSampler& s) { return s.logarithmNearHalfway(); }},
};
constexpr std::uint64_t kNearHalfwayCount = 1000000;

bool validate(std::uint64_t perFunction)
{
    std::printf("%-34s %12s %11s %12s %9s %9s %9s %8s\n", "arguments", "count", "differences", "fast", "2 limbs",
                "4 limbs", "8 limbs", "seconds");
    std::uint64_t seed = 1;
    bool same = true;
    for (const Range& range : kRanges) {
        const auto count = range.share > 0 ? static_cast<std::uint64_t>(range.share * perFunction) : kNearHalfwayCount;
        ArgumentSampler sampler(seed++);
        const auto start = std::chrono::steady_clock::now();
        const SweepFigures figures = sweep(range.function, [&] { return range.next(sampler); }, count);
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        std::printf("%-34s %12" PRIu64 " %11" PRIu64 " %12" PRIu64 " %9" PRIu64 " %9" PRIu64 " %9" PRIu64 " %8.0f\n",
                    range.name, figures.arguments, figures.differences, figures.decidedAt[0], figures.decidedAt[1],
                    figures.decidedAt[2], figures.decidedAt[3], seconds.count());
        if (figures.differences != 0) {
            std::printf("  first difference: %s\n", figures.firstDifference.c_str());
            same = false;
        }
        std::fflush(stdout);
    }
    return same;
}

#if defined(__x86_64__) || defined(__i386__)
// How often the unit's results differ from the correctly rounded ones, and
// by how many units in the last place at most.
void compareWithTheUnit()
{
    constexpr int kCount = 1000000;
    extended::Scope scope;
    const struct {
        const char* name;
        Rounded (*correct)(ExtendedBits);
        long double (*unit)(long double);
        int from, to;
    } comparisons[] = {
        {"glibc exp10l, x in [-12, 25]", powerOfTen, [](long double x) { return exp10l(x); }, -12, 25},
        {"glibc log10l, kelvins [0, 10^4]", logarithmTen, [](long double x) { return log10l(x); }, 0, 10000},
        {"glibc log10l, T/T1 in [0, 2]", logarithmTen, [](long double x) { return log10l(x); }, 0, 2},
    };
    for (const auto& c : comparisons) {
        ArgumentSampler sampler(2026);
        int differences = 0;
        long double worst = 0;
        for (int i = 0; i < kCount; ++i) {
            const ExtendedBits x = sampler.uniform(c.from, c.to);
            const long double correct = toLongDouble(c.correct(x).value);
            const long double unit = c.unit(toLongDouble(x));
            if (toBits(unit) == toBits(correct))
                continue;
            ++differences;
            int exponent = 0;
            frexpl(correct, &exponent);
            worst = std::max(worst, fabsl(unit - correct) / ldexpl(1, exponent - 64));
        }
        std::printf("%-34s differs in %d of %d (%.2f%%), by up to %.0Lf units in the last place\n", c.name, differences,
                    kCount, 100.0 * differences / kCount, worst);
    }
}
#endif

} // namespace
} // namespace humidity::elementary

int main(int argc, char** argv)
{
    const double millions = argc > 1 ? std::atof(argv[1]) : 100;
    const bool same = humidity::elementary::validate(static_cast<std::uint64_t>(millions * 1e6));
#if defined(__x86_64__) || defined(__i386__)
    humidity::elementary::compareWithTheUnit();
#endif
    return same ? 0 : 1;
}
