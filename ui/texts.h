#pragma once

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

// The coefficient and pressure fields' texts at start, which the
// command-line tool takes when none are given.
inline constexpr std::string_view kDefaultCoefficient = "0.662";
inline constexpr std::string_view kDefaultPressure = "100";

} // namespace humidity::texts
