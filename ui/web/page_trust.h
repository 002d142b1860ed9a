#pragma once

#include "readings/reading.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// How far to trust readings, as the page's controls say it: the inputs'
// uncertainties, the psychrometer and the station, for the panel beside the
// calculator and for a file's conversion alike.
namespace humidity::web {

// The controls' texts; an empty one gives nothing.
struct TrustTexts {
    // Dry bulb, wet bulb, coefficient and pressure, each in its input's unit
    // (the pressure's in the pressure unit).
    std::array<std::string_view, 4> uncertainties;
    // Whether the two bulbs' are their thermometers' resolutions rather than
    // standard uncertainties.
    bool thermometerResolutions = false;
    std::string_view psychrometer; // a preset's name
    std::string_view altitude;     // m
    std::string_view seaLevelPressure;
};

// The control whose text cannot be taken, in the order the page numbers
// them.
enum class TrustProblem {
    None,
    DryBulbUncertainty,
    WetBulbUncertainty,
    CoefficientUncertainty,
    PressureUncertainty,
    Psychrometer,
    Altitude,
    SeaLevelPressure,
    SeaLevelPressureWithoutAltitude,
};

// Sets the reading options from the texts, read with the options' decimal
// separator, the pressures in their pressure unit; or says which text is
// wrong.
TrustProblem settleTrust(const TrustTexts& texts, readings::ReadingOptions& reading);

// What the panel beside the calculator shows for its four texts.
struct PanelFigures {
    // U as the calculator writes it, or its message; and its expanded
    // uncertainty where U is a result and uncertainties are given.
    std::string relativeHumidity, expandedUncertainty;
    bool relativeHumidityIsResult = false;
    // The psychrometer's coefficient for the wet bulb typed, over the wet
    // bulb's surface; empty where none is chosen or it has none there.
    std::string coefficient;
    // The station's pressure, kPa, empty where no altitude is given or the
    // standard atmosphere has none there; and whether the pressure typed is
    // more than 10 % from it.
    std::string stationPressure;
    bool pressureFarFromStation = false;
    // The wet bulb to expect for the relative humidity asked about, or its
    // message; empty where none is asked about.
    std::string expectedWetBulb;
    bool expectedWetBulbIsResult = false;
};

// The calculator's four texts (t, tw, A, P) as humidity-cli takes them with
// the options: the coefficient typed, or the psychrometer's where one is
// chosen; the pressure typed, or the station's where takeStationPressure
// says.
// humidity: the relative humidity to find the wet bulb for, empty for none.
PanelFigures panelFigures(const std::array<std::string_view, 4>& texts, const readings::ReadingOptions& reading,
                          bool takeStationPressure, std::string_view humidity);

} // namespace humidity::web
