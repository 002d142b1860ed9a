#include "numeric/extended/faults.h"
#include "numeric/number_text.h"
#include "psychrometrics/psychrometrics.h"
#include "calculator/commands.h"
#include "readings/batch.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

namespace {

using namespace humidity;

// In the release preset on the x87 unit; in release-portable in software.
void BM_SaturationVapourPressure(benchmark::State& state)
{
    extended::Scope scope;
    double t = 22;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaturationVapourPressure(t));
        t += 1e-7;
    }
}
BENCHMARK(BM_SaturationVapourPressure);

void BM_readNumberText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readNumberText("-12.3", U'.'));
}
BENCHMARK(BM_readNumberText);

// The texts a logger writes for the four inputs, per text.
void BM_readTypicalTexts(benchmark::State& state)
{
    static constexpr std::string_view kTexts[] = {"22.5", "-3.25", "101.325", "0.662"};
    for (auto _ : state)
        for (const std::string_view text : kTexts)
            benchmark::DoNotOptimize(readNumberText(text, U'.'));
    state.SetItemsProcessed(state.iterations() * std::ssize(kTexts));
}
BENCHMARK(BM_readTypicalTexts);

// Texts that take the exact conversion: more digits than 64 bits hold, an
// exponent far from 1, a subnormal, the top of the range, the exact decimal
// expansion of a value halfway between two 80-bit numbers, and an integer
// of 5,000 digits.
void BM_readUnusualText(benchmark::State& state, std::string text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(readNumberText(text, U'.'));
}
BENCHMARK_CAPTURE(BM_readUnusualText, digits_30, std::string("3.14159265358979323846264338327"));
BENCHMARK_CAPTURE(BM_readUnusualText, exponent_300, std::string("6.02214076e300"));
BENCHMARK_CAPTURE(BM_readUnusualText, exponent_minus_300, std::string("1.602176634e-300"));
BENCHMARK_CAPTURE(BM_readUnusualText, subnormal, std::string("3.6451995318824746025e-4951"));
BENCHMARK_CAPTURE(BM_readUnusualText, top_of_range, std::string("1.18973149535723176502e4932"));
// 2^-64 + 2^-128, halfway between 2^-64 and its successor, in all its 128
// decimals.
BENCHMARK_CAPTURE(BM_readUnusualText, halfway_128_decimals,
                  std::string("0.00000000000000000005421010862427522170331137592055280434121090384305561419454666"
                              "389193021880377187926569604314863681793212890625"));
BENCHMARK_CAPTURE(BM_readUnusualText, digits_1000, "1." + std::string(999, '7'));
BENCHMARK_CAPTURE(BM_readUnusualText, integer_5000_digits, std::string(5000, '9'));

// Results as the commands write them, per value.
void BM_writeNumberText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(writeNumberText(53.7278390443056, U'.'));
}
BENCHMARK(BM_writeNumberText);

void BM_writeTypicalValues(benchmark::State& state)
{
    static constexpr double kValues[] = {2.64278776607734, 1.81732472503612, 6, 53.7278390443056, 0.000661};
    for (auto _ : state)
        for (const double value : kValues)
            benchmark::DoNotOptimize(writeNumberText(value, U'.'));
    state.SetItemsProcessed(state.iterations() * std::ssize(kValues));
}
BENCHMARK(BM_writeTypicalValues);

// Doubles outside the range the quick conversion covers.
void BM_writeUnusualValue(benchmark::State& state, double value)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(writeNumberText(value, U'.'));
}
BENCHMARK_CAPTURE(BM_writeUnusualValue, large_1e300, 1e300);
BENCHMARK_CAPTURE(BM_writeUnusualValue, largest, 1.7976931348623157e308);
BENCHMARK_CAPTURE(BM_writeUnusualValue, small_1e-200, 1e-200);
BENCHMARK_CAPTURE(BM_writeUnusualValue, subnormal, 4.9406564584124654e-324);

class BenchFields final : public CalculatorFields {
public:
    std::string_view text(InputField field) override { return inputs_[static_cast<int>(field)]; }
    void setText(ResultField, std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
    void showMessage(std::string_view) override {}
    char32_t decimalSeparator() const override { return U'.'; }

private:
    std::string inputs_[4] = {"22", "16", "0.662", "100"};
};

template <void (CalculatorCommands::*click)()>
void BM_Command(benchmark::State& state)
{
    BenchFields fields;
    for (auto _ : state) {
        CalculatorCommands commands(fields);
        (commands.*click)();
    }
}
BENCHMARK(BM_Command<&CalculatorCommands::dryBulbSaturationCommand>)->Name("Button1Click");
BENCHMARK(BM_Command<&CalculatorCommands::wetBulbSaturationCommand>)->Name("Button2Click");
BENCHMARK(BM_Command<&CalculatorCommands::bulbDifferenceCommand>)->Name("Button3Click");
BENCHMARK(BM_Command<&CalculatorCommands::vapourPressureCommand>)->Name("Button4Click");
BENCHMARK(BM_Command<&CalculatorCommands::relativeHumidityCommand>)->Name("Button5Click");

// All five on one reading, as the batch mode runs them.
void BM_AllFiveCommands(benchmark::State& state)
{
    BenchFields fields;
    for (auto _ : state) {
        CalculatorCommands commands(fields);
        commands.dryBulbSaturationCommand();
        commands.wetBulbSaturationCommand();
        commands.bulbDifferenceCommand();
        commands.vapourPressureCommand();
        commands.relativeHumidityCommand();
    }
}
BENCHMARK(BM_AllFiveCommands);

// ...and with the cache a batch keeps across readings.
void BM_AllFiveCommandsCached(benchmark::State& state)
{
    BenchFields fields;
    CommandCache cache;
    for (auto _ : state) {
        CalculatorCommands commands(fields, &cache);
        commands.dryBulbSaturationCommand();
        commands.wetBulbSaturationCommand();
        commands.bulbDifferenceCommand();
        commands.vapourPressureCommand();
        commands.relativeHumidityCommand();
    }
}
BENCHMARK(BM_AllFiveCommandsCached);

// A block of a batch run: everyday readings as a logger writes them.
void BM_BatchBlock(benchmark::State& state)
{
    std::mt19937 random(12345);
    std::string lines;
    constexpr int kLines = 40000;
    char line[64];
    for (int i = 0; i < kLines; ++i) {
        const int t = static_cast<int>(random() % 751) - 300;
        const int tw = t - static_cast<int>(random() % 80);
        const int p = 850 + static_cast<int>(random() % 181);
        std::snprintf(line, sizeof line, "%.1f\t%.1f\t0.662\t%.1f\n", t / 10.0, tw / 10.0, p / 10.0);
        lines += line;
    }
    for (auto _ : state) {
        readings::Block block;
        block.input = lines;
        readings::processBatchBlock(block, readings::ReadingOptions{});
        benchmark::DoNotOptimize(block.output.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_BatchBlock)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
