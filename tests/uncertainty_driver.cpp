// Prints the sensitivities and uncertainties of readings for
// tests/uncertainty_reference.py. Each input line: t tw A P surface
// (water or ice) u(t) u(tw) u(A) u(P); for each, one line per result:
// name value ∂t ∂tw ∂A ∂P uc U95, or name none, then a blank line.

#include "psychrometrics/uncertainty.h"

#include "numeric/extended/faults.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using namespace humidity;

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
        print("E_dry", s.dryBulbSaturation, u);
        print("E_wet", s.wetBulbSaturation, u);
        print("depression", s.bulbDifference, u);
        print("e", s.vapourPressure, u);
        print("U", s.relativeHumidity, u);
        print("dew_point", s.dewPoint, u);
        print("frost_point", s.frostPoint, u);
        print("mixing_ratio", s.mixingRatio, u);
        print("specific_humidity", s.specificHumidity, u);
        print("absolute_humidity", s.absoluteHumidity, u);
        print("U_ice", s.relativeHumidityOverIce, u);
        print("enthalpy", s.enthalpy, u);
        print("specific_volume", s.specificVolume, u);
        std::printf("\n");
    }
    return 0;
}
