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
// tool writes the code in the message's cell there.
struct MessageCode {
    std::string_view message;
    std::string_view code;
};
inline constexpr MessageCode kMessageCodes[] = {
    {kDryBulbMessage, "dry_bulb_not_a_number"},
    {kWetBulbMessage, "wet_bulb_not_a_number"},
    {kEitherBulbMessage, "bulb_not_a_number"},
    {kCoefficientMessage, "coefficient_not_a_number"},
    {kPressureMessage, "pressure_not_a_number"},
    {kNotPositiveForDewPointMessage, "no_dew_point_e_not_positive"},
    {kTooLargeForDewPointMessage, "no_dew_point_e_above_largest_saturation"},
    {kWetBulbSurfaceMessage, "wick_record_unknown"},
    {kNoDefaultCoefficientOverIceMessage, "ice_bulb_coefficient_missing"},
    {kNotPositiveForFrostPointMessage, "no_frost_point_e_not_positive"},
    {kAboveTriplePointForFrostPointMessage, "no_frost_point_e_above_triple_point"},
    {kNotPositiveForMixingRatioMessage, "no_mixing_ratio_e_not_positive"},
    {kNoDryAirForMixingRatioMessage, "no_mixing_ratio_pressure_not_above_e"},
    {kNotPositiveForSpecificHumidityMessage, "no_specific_humidity_e_not_positive"},
    {kNoDryAirForSpecificHumidityMessage, "no_specific_humidity_pressure_not_above_e"},
    {kNotPositiveForAbsoluteHumidityMessage, "no_absolute_humidity_e_not_positive"},
    {kAbsoluteZeroForAbsoluteHumidityMessage, "no_absolute_humidity_dry_bulb_not_above_absolute_zero"},
    {kNotPositiveForIceHumidityMessage, "no_U_ice_e_not_positive"},
    {kAboveZeroForIceHumidityMessage, "no_U_ice_dry_bulb_above_0C"},
    {kNotPositiveForEnthalpyMessage, "no_enthalpy_e_not_positive"},
    {kNoDryAirForEnthalpyMessage, "no_enthalpy_pressure_not_above_e"},
    {kNotPositiveForSpecificVolumeMessage, "no_specific_volume_e_not_positive"},
    {kNoDryAirForSpecificVolumeMessage, "no_specific_volume_pressure_not_above_e"},
    {kRelativeHumidityInputMessage, "relative_humidity_not_a_number"},
    {kDewPointInputMessage, "dew_point_not_a_number"},
    {kNoWetBulbMessage, "no_wet_bulb_gives_it"},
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
