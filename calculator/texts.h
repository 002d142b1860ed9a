#pragma once

#include "psychrometrics/psychrometer_presets.h"

#include <array>
#include <string_view>

// The calculator's own texts, shared by the window and the command-line tool.
namespace humidity::texts {

inline constexpr std::string_view kDryBulbMessage = "请您输入将输入的干球温度改为浮点数";
inline constexpr std::string_view kWetBulbMessage = "请您输入将输入的湿球温度改为浮点数";
inline constexpr std::string_view kEitherBulbMessage = "请您输入将输入的干湿球温度改为浮点数";
inline constexpr std::string_view kCoefficientMessage = "请您输入将输入的干温系数改为浮点数";
inline constexpr std::string_view kPressureMessage = "请您输入将输入的大气压改为浮点数";

inline constexpr std::string_view kNotPositiveForDewPointMessage = "水汽压不为正，没有露点";
inline constexpr std::string_view kTooLargeForDewPointMessage = "水汽压超过饱和水汽压的最大值，没有露点";

// The command-line tool's ice bulb: a record of the wick it does not know,
// and an ice bulb without a coefficient of its own.
inline constexpr std::string_view kWetBulbSurfaceMessage =
    "请您输入将输入的湿球结冰标记改为1、0、yes、no、ice、water、true或false";
inline constexpr std::string_view kNoDefaultCoefficientOverIceMessage = "湿球结冰时没有默认的干湿系数，请您输入干湿系数";

// The moisture quantities the command-line tool adds.
inline constexpr std::string_view kNotPositiveForFrostPointMessage = "水汽压不为正，没有霜点";
inline constexpr std::string_view kAboveTriplePointForFrostPointMessage = "水汽压超过三相点的饱和水汽压，没有霜点";
inline constexpr std::string_view kNotPositiveForMixingRatioMessage = "水汽压不为正，没有混合比";
inline constexpr std::string_view kNoDryAirForMixingRatioMessage = "大气压不大于水汽压，没有混合比";
inline constexpr std::string_view kNotPositiveForSpecificHumidityMessage = "水汽压不为正，没有比湿";
inline constexpr std::string_view kNoDryAirForSpecificHumidityMessage = "大气压不大于水汽压，没有比湿";
inline constexpr std::string_view kNotPositiveForAbsoluteHumidityMessage = "水汽压不为正，没有绝对湿度";
inline constexpr std::string_view kAbsoluteZeroForAbsoluteHumidityMessage = "干球温度不高于绝对零度，没有绝对湿度";
inline constexpr std::string_view kNotPositiveForIceHumidityMessage = "水汽压不为正，没有冰面相对湿度";
inline constexpr std::string_view kAboveZeroForIceHumidityMessage = "干球温度高于0℃，没有冰面相对湿度";
inline constexpr std::string_view kNotPositiveForEnthalpyMessage = "水汽压不为正，没有焓";
inline constexpr std::string_view kNoDryAirForEnthalpyMessage = "大气压不大于水汽压，没有焓";
inline constexpr std::string_view kNotPositiveForSpecificVolumeMessage = "水汽压不为正，没有比容";
inline constexpr std::string_view kNoDryAirForSpecificVolumeMessage = "大气压不大于水汽压，没有比容";

// The command-line tool's wet bulb to expect: a relative humidity or a dew
// point that is not a number, and no wet bulb that gives it.
inline constexpr std::string_view kRelativeHumidityInputMessage = "请您输入将输入的相对湿度改为浮点数";
inline constexpr std::string_view kDewPointInputMessage = "请您输入将输入的露点改为浮点数";
inline constexpr std::string_view kNoWetBulbMessage = "没有湿球温度给出这个相对湿度";
inline constexpr std::string_view kWetBulbName = "湿球温度";

// Each message as a code of ASCII letters, for files whose encoding has no
// characters for the messages (WINDOWS-1252, ISO-8859-1): the command-line
// tool writes the code in the message's cell there. The library gives the
// code and the English words too, for programs whose logs and errors are
// read by those who read no Chinese; the window and the tool show neither.
struct MessageCode {
    std::string_view message;
    std::string_view code;
    std::string_view english;
};
inline constexpr MessageCode kMessageCodes[] = {
    {kDryBulbMessage, "dry_bulb_not_a_number",
     "Please enter the dry-bulb temperature as a floating-point number"},
    {kWetBulbMessage, "wet_bulb_not_a_number",
     "Please enter the wet-bulb temperature as a floating-point number"},
    {kEitherBulbMessage, "bulb_not_a_number",
     "Please enter the dry-bulb and wet-bulb temperatures as floating-point numbers"},
    {kCoefficientMessage, "coefficient_not_a_number",
     "Please enter the psychrometer coefficient as a floating-point number"},
    {kPressureMessage, "pressure_not_a_number",
     "Please enter the air pressure as a floating-point number"},
    {kNotPositiveForDewPointMessage, "no_dew_point_e_not_positive",
     "The vapour pressure is not positive: there is no dew point"},
    {kTooLargeForDewPointMessage, "no_dew_point_e_above_largest_saturation",
     "The vapour pressure is above the largest saturation vapour pressure: there is no dew point"},
    {kWetBulbSurfaceMessage, "wick_record_unknown",
     "Please enter the wick's record as 1, 0, yes, no, ice, water, true or false"},
    {kNoDefaultCoefficientOverIceMessage, "ice_bulb_coefficient_missing",
     "An ice bulb has no default psychrometer coefficient: please enter the coefficient"},
    {kNotPositiveForFrostPointMessage, "no_frost_point_e_not_positive",
     "The vapour pressure is not positive: there is no frost point"},
    {kAboveTriplePointForFrostPointMessage, "no_frost_point_e_above_triple_point",
     "The vapour pressure is above the saturation vapour pressure at the triple point: there is no frost point"},
    {kNotPositiveForMixingRatioMessage, "no_mixing_ratio_e_not_positive",
     "The vapour pressure is not positive: there is no mixing ratio"},
    {kNoDryAirForMixingRatioMessage, "no_mixing_ratio_pressure_not_above_e",
     "The air pressure is not above the vapour pressure: there is no mixing ratio"},
    {kNotPositiveForSpecificHumidityMessage, "no_specific_humidity_e_not_positive",
     "The vapour pressure is not positive: there is no specific humidity"},
    {kNoDryAirForSpecificHumidityMessage, "no_specific_humidity_pressure_not_above_e",
     "The air pressure is not above the vapour pressure: there is no specific humidity"},
    {kNotPositiveForAbsoluteHumidityMessage, "no_absolute_humidity_e_not_positive",
     "The vapour pressure is not positive: there is no absolute humidity"},
    {kAbsoluteZeroForAbsoluteHumidityMessage, "no_absolute_humidity_dry_bulb_not_above_absolute_zero",
     "The dry-bulb temperature is not above absolute zero: there is no absolute humidity"},
    {kNotPositiveForIceHumidityMessage, "no_U_ice_e_not_positive",
     "The vapour pressure is not positive: there is no relative humidity over ice"},
    {kAboveZeroForIceHumidityMessage, "no_U_ice_dry_bulb_above_0C",
     "The dry-bulb temperature is above 0 degrees Celsius: there is no relative humidity over ice"},
    {kNotPositiveForEnthalpyMessage, "no_enthalpy_e_not_positive",
     "The vapour pressure is not positive: there is no enthalpy"},
    {kNoDryAirForEnthalpyMessage, "no_enthalpy_pressure_not_above_e",
     "The air pressure is not above the vapour pressure: there is no enthalpy"},
    {kNotPositiveForSpecificVolumeMessage, "no_specific_volume_e_not_positive",
     "The vapour pressure is not positive: there is no specific volume"},
    {kNoDryAirForSpecificVolumeMessage, "no_specific_volume_pressure_not_above_e",
     "The air pressure is not above the vapour pressure: there is no specific volume"},
    {kRelativeHumidityInputMessage, "relative_humidity_not_a_number",
     "Please enter the relative humidity as a floating-point number"},
    {kDewPointInputMessage, "dew_point_not_a_number",
     "Please enter the dew point as a floating-point number"},
    {kNoWetBulbMessage, "no_wet_bulb_gives_it",
     "No wet-bulb temperature gives this relative humidity"},
};

inline constexpr std::string_view kSaturationCaption = "饱和水汽压";
inline constexpr std::string_view kDifferenceCaption = "干湿球温差";
inline constexpr std::string_view kVapourPressureCaption = "水汽压";
inline constexpr std::string_view kRelativeHumidityCaption = "相对湿度";

// Each result's name: its button's caption and, for the two saturation
// buttons, which bulb it is for.
inline constexpr std::array<std::string_view, 5> kResultNames = {
    "饱和水汽压（干球）", "饱和水汽压（湿球）", kDifferenceCaption, kVapourPressureCaption, kRelativeHumidityCaption,
};

inline constexpr std::string_view kDewPointName = "露点";

// The command-line tool's names of what it adds: the saturation over ice at
// the wet bulb, and the moisture quantities beyond the dew point, with their
// units.
inline constexpr std::string_view kWetBulbSaturationOverIceName = "冰面饱和水汽压（湿球）";
inline constexpr std::string_view kFrostPointName = "霜点（℃）";
inline constexpr std::string_view kMixingRatioName = "混合比（g/kg）";
inline constexpr std::string_view kSpecificHumidityName = "比湿（g/kg）";
inline constexpr std::string_view kAbsoluteHumidityName = "绝对湿度（g/m³）";
inline constexpr std::string_view kRelativeHumidityOverIceName = "冰面相对湿度（%）";
inline constexpr std::string_view kEnthalpyName = "焓（kJ/kg）";
inline constexpr std::string_view kSpecificVolumeName = "比容（m³/kg）";
// A table's title for an ice bulb.
inline constexpr std::string_view kIceBulbTitle = "湿球结冰";

// The coefficient and pressure fields' texts at start, which the
// command-line tool takes when none are given: the coefficient is the
// default psychrometer's.
inline constexpr std::string_view kDefaultCoefficient = kPsychrometerPresets[0].overWater;
inline constexpr std::string_view kDefaultPressure = "100";

} // namespace humidity::texts
