// Prints the sensitivities and uncertainties of readings for
// tests/uncertainty_reference.py. Each input line: t tw A P surface
// (water or ice) u(t) u(tw) u(A) u(P); for each, one line per result:
// name value ∂t ∂tw ∂A ∂P uc U95, or name none, then a blank line.

#include "psychrometrics/uncertainty.h"

#include "numeric/extended/faults.h"

#include <cstddef>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using namespace humidity;

// The results' names as the reference script reads them, in their order.
constexpr const char* kNames[kReadingResultCount] = {
    "E_dry",           "E_wet",         "depression",        "e",     "U",        "dew_point",      "frost_point",
    "mixing_ratio",    "specific_humidity", "absolute_humidity", "U_ice", "enthalpy", "specific_volume"};

void print(const char* name, const std::optional<Sensitivity>& result, const PerInput& u)
{
    if (!result) {
        std::printf("%s none\n", name);
        return;
    }
    const double combined = CombinedStandardUncertainty(*result, u);
    std::printf("%s %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", name, result->value, result->partials[0],
                result->partials[1], result->partials[2], result->partials[3], combined,
                ExpandedUncertainty(combined));
}

} // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream fields(line);
        PsychrometerReading reading;
        std::string surface;
        PerInput u{};
        if (!(fields >> reading.t >> reading.tw >> reading.A >> reading.P >> surface >> u[0] >> u[1] >> u[2] >> u[3]))
            return 2;
        reading.surface = surface == "ice" ? WetBulbSurface::Ice : WetBulbSurface::Water;
        extended::Scope scope;
        const ReadingSensitivities s = Sensitivities(reading);
        for (std::size_t i = 0; i < kReadingResultCount; ++i)
            print(kNames[i], s[static_cast<ReadingResult>(i)], u);
        std::printf("\n");
    }
    return 0;
}
