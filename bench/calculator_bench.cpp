#include "platform/fpu.h"
#include "platform/number_text.h"
#include "psychrometrics/psychrometrics.h"
#include "ui/commands.h"
#include "batch.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

namespace {

using namespace humidity;

// The two extended-precision powers of ten the formulas could use.
void BM_exp10l(benchmark::State& state)
{
    long double x = -0.21386L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(exp10l(x));
        x += 1e-9L;
    }
}
BENCHMARK(BM_exp10l);

void BM_powl(benchmark::State& state)
{
    long double x = -0.21386L;
    for (auto _ : state) {
        benchmark::DoNotOptimize(powl(10.0L, x));
        x += 1e-9L;
    }
}
BENCHMARK(BM_powl);

void BM_SaturationVapourPressure(benchmark::State& state)
{
    fpu::Scope scope;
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

void BM_writeNumberText(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(writeNumberText(53.7278390443056, U'.'));
}
BENCHMARK(BM_writeNumberText);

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
