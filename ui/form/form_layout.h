#pragma once

#include "calculator/texts.h"

#include <array>
#include <string_view>

// The calculator window's stored layout, in pixels at 96 pixels per inch,
// and the rule that scales it for other screens. Free of widgets, so the
// rule can be checked without a display.
namespace humidity::layout {

enum class ControlKind { Label, Edit, Button };

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Rect&) const = default;
};

struct ControlSpec {
    std::string_view name;
    ControlKind kind;
    Rect bounds;               // in the window's client area
    std::string_view text;     // caption of a label or button, default text of an edit
    bool autoSize = false;     // a label that sizes itself to its caption
    int tabOrder = -1;         // -1 for labels, which take no focus
    bool enabled = true;
};

inline constexpr std::string_view kFormName = "Form1";
inline constexpr std::string_view kFormCaption = "湿度计算";
inline constexpr int kFormLeft = 535;
inline constexpr int kFormTop = 324;
inline constexpr int kFormOuterWidth = 441;
inline constexpr int kFormOuterHeight = 268;
inline constexpr int kDesignPixelsPerInch = 96;
inline constexpr int kDesignFontHeight = 11;  // character height in pixels, internal leading excluded
inline constexpr int kDesignTextHeight = 13;  // height of the digit 0 in that font
inline constexpr int kEditBorderAllowance = 8; // an edit is its text height plus this

// In creation order.
inline constexpr std::array<ControlSpec, 22> kControls = {{
    {"Label1", ControlKind::Label, {24, 32, 60, 13}, "干球温度："},
    {"Label2", ControlKind::Label, {136, 32, 12, 13}, "℃", true},
    {"Label3", ControlKind::Label, {24, 69, 60, 13}, "湿球温度："},
    {"Label4", ControlKind::Label, {136, 70, 12, 13}, "℃", true},
    {"Label5", ControlKind::Label, {24, 109, 60, 13}, "干湿系数："},
    {"Label6", ControlKind::Label, {24, 149, 60, 13}, "大气压："},
    {"Label7", ControlKind::Label, {131, 110, 51, 13}, "×10-3 ℃-1", true},
    {"mmph", ControlKind::Label, {134, 149, 20, 13}, "KPa", true},
    {"GanTEdit", ControlKind::Edit, {88, 28, 41, 21}, "22", false, 0},
    {"ShiTEdit", ControlKind::Edit, {88, 66, 41, 21}, "16", false, 1},
    {"Button1", ControlKind::Button, {184, 24, 81, 25}, "饱和水汽压", false, 2},
    {"ganBHEdit", ControlKind::Edit, {304, 26, 97, 21}, "", false, 3, false},
    {"Button2", ControlKind::Button, {184, 64, 81, 25}, "饱和水汽压", false, 4},
    {"shiBHEdit", ControlKind::Edit, {304, 65, 97, 21}, "", false, 5, false},
    {"Button3", ControlKind::Button, {184, 104, 81, 25}, "干湿球温差", false, 6},
    {"ChaEdit", ControlKind::Edit, {304, 105, 97, 21}, "", false, 7, false},
    {"Button4", ControlKind::Button, {184, 144, 81, 25}, "水汽压", false, 8},
    {"ShuiEdit", ControlKind::Edit, {304, 145, 97, 21}, "", false, 9, false},
    {"XishuEdit", ControlKind::Edit, {88, 106, 41, 21}, texts::kDefaultCoefficient, false, 10},
    {"QiyaEdit", ControlKind::Edit, {88, 146, 41, 21}, texts::kDefaultPressure, false, 11},
    {"Button5", ControlKind::Button, {184, 184, 81, 25}, "相对湿度", false, 12},
    {"rhumoEdit", ControlKind::Edit, {304, 185, 97, 21}, "", false, 13, false},
}};

// Rounds to the nearest integer, halves away from zero.
int roundHalfAway(double value);

// The font's character height in pixels on a screen of the given logical
// resolution.
int fontHeightFor(double pixelsPerInch);

// A control's bounds once the window's font measures textHeight for the
// digit 0: edges are scaled by textHeight / 13 and rounded, and an edit takes
// its text height plus the border allowance whatever the scale.
Rect scaledBounds(const ControlSpec& control, int textHeight);

} // namespace humidity::layout
