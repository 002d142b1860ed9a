// The validation sweep: both extended types against the x87 unit over many
// more cases than the tests run. Usage:
//   extended_sweep [CASES_PER_OPERATION [SEED [OPERATION...]]]
// (10^8 cases and the tests' seed unless given). Exits 1 on any mismatch.

#include "x87_differential.h"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace humidity::extended::testing;

int main(int argc, char** argv)
{
    const std::uint64_t cases = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 100'000'000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20261215;
    std::vector<Operation> operations;
    for (int i = 3; i < argc; ++i)
        for (const Operation operation : allOperations())
            if (nameOf(operation) == argv[i])
                operations.push_back(operation);
    if (operations.empty())
        operations.assign(allOperations().begin(), allOperations().end());

    // Processor time beside the elapsed time: the machine may be shared.
    std::printf("%-20s %12s %12s %12s %9s %9s\n", "operation", "cases", "Portable≠x87", "X87Ext≠x87", "seconds", "cpu s");
    bool agree = true;
    for (const Operation operation : operations) {
        const auto start = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        const DifferentialFigures figures = compareWithX87(operation, cases, seed);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        std::printf("%-20s %12llu %12llu %12llu %9.1f %9.1f\n", std::string(nameOf(operation)).c_str(),
                    static_cast<unsigned long long>(figures.cases), static_cast<unsigned long long>(figures.portableMismatches),
                    static_cast<unsigned long long>(figures.x87ExtendedMismatches), elapsed.count(), cpu);
        for (const std::string& mismatch : figures.firstMismatches)
            std::printf("  %s\n", mismatch.c_str());
        std::fflush(stdout);
        agree = agree && figures.portableMismatches == 0 && figures.x87ExtendedMismatches == 0;
    }
    return agree ? 0 : 1;
}
