#pragma once

#include "readings/reading_options.h"

#include "numeric/number_text.h"

#include <optional>
#include <string>
#include <string_view>

// What a reading takes where it gives no pressure or coefficient of its
// own: the station's pressure, and the psychrometer's coefficient.
namespace humidity::readings {

// The station's pressure for a reading with that dry-bulb text, kPa: the
// standard atmosphere's at its altitude, or the sea-level pressure reduced
// with the dry bulb; nullopt where there is none (the altitude, the sea-level
// pressure or the dry bulb not a number, no value at that altitude). In an
// extended::Scope of its own.
std::optional<double> stationPressure(const ReadingOptions::Station& station, std::string_view dryBulb,
                                      char32_t separator, NumberTextCache* numbers = nullptr);

// The psychrometer's coefficient for a reading with that wet-bulb text, over
// the surface, as the calculator writes it: the text the reading takes for
// its coefficient; nullopt where the wet bulb is not a number or the source
// gives none for the surface. In an extended::Scope of its own.
std::optional<std::string> psychrometerCoefficientText(const PsychrometerPreset& preset, WetBulbSurface surface,
                                                       std::string_view wetBulb, char32_t separator,
                                                       NumberTextCache* numbers = nullptr);

} // namespace humidity::readings
