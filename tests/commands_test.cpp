#include "calculator/commands.h"
#include "calculator/results.h"

#include "numeric/exceptions.h"
#include "numeric/extended/faults.h"
#include "psychrometrics/psychrometrics.h"
#include "calculator/texts.h"
#include "fake_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace humidity {
namespace {

// The window's five buttons' commands, in button order.
using Click = void (CalculatorCommands::*)();
constexpr std::array<Click, 5> kClicks = [] {
    std::array<Click, 5> clicks{};
    for (std::size_t i = 0; i < clicks.size(); ++i)
        clicks[i] = kResults[i].command;
    return clicks;
}();

// One click on a fresh window state, as the window does it.
void click(FakeFields& fields, int button)
{
    CalculatorCommands commands(fields);
    (commands.*kClicks[button - 1])();
}

constexpr const char* kDefaultResults[] = {"2.64278776607734", "1.81711275724063", "6", "1.41991275724063",
                                           "53.7278390443056"};

TEST(Commands, EachButtonFillsOnlyItsOwnFieldWithTheDefaultInputs)
{
    for (int button = 1; button <= 5; ++button) {
        FakeFields fields;
        click(fields, button);
        EXPECT_TRUE(fields.messages.empty());
        for (int field = 1; field <= 5; ++field) {
            const std::string expected = field == button ? kDefaultResults[field - 1] : "r" + std::to_string(field);
            EXPECT_EQ(fields.results[field - 1], expected) << "button " << button;
        }
    }
}

TEST(Commands, AllFiveOnOneSetOfInputsGiveTheSameAsOneByOne)
{
    FakeFields fields;
    CalculatorCommands commands(fields);
    for (Click c : kClicks)
        (commands.*c)();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(fields.results[i], kDefaultResults[i]);
    // Each input text is read once however many commands need it.
    EXPECT_EQ(fields.reads.size(), 4u);
}

struct MessageCase {
    const char* name;
    std::array<const char*, 4> inputs;
    int button;
    std::string_view message;
    std::vector<InputField> reads;
};

TEST(Commands, NamesTheFirstInputThatIsNotANumberAndReadsNoFurther)
{
    using enum InputField;
    const MessageCase cases[] = {
        {"empty dry bulb", {"", "16", "0.662", "100"}, 1, texts::kDryBulbMessage, {DryBulb}},
        {"empty dry bulb", {"", "16", "0.662", "100"}, 3, texts::kEitherBulbMessage, {WetBulb, DryBulb}},
        {"empty dry bulb", {"", "16", "0.662", "100"}, 4, texts::kDryBulbMessage, {DryBulb}},
        {"empty dry bulb", {"", "16", "0.662", "100"}, 5, texts::kDryBulbMessage, {DryBulb}},
        {"bad wet bulb", {"22", "x", "0.662", "100"}, 2, texts::kWetBulbMessage, {WetBulb}},
        {"bad wet bulb", {"22", "x", "0.662", "100"}, 3, texts::kEitherBulbMessage, {WetBulb}},
        {"bad wet bulb", {"22", "x", "0.662", "100"}, 4, texts::kWetBulbMessage, {DryBulb, WetBulb}},
        {"both bulbs", {"a", "b", "0.662", "100"}, 3, texts::kEitherBulbMessage, {WetBulb}},
        {"coefficient and pressure", {"22", "16", "-", "+"}, 4, texts::kCoefficientMessage,
         {DryBulb, WetBulb, Coefficient}},
        {"coefficient and pressure", {"22", "16", "-", "+"}, 5, texts::kCoefficientMessage,
         {DryBulb, WetBulb, Coefficient}},
        {"pressure", {"22", "16", "0.662", "1e5000"}, 5, texts::kPressureMessage,
         {DryBulb, WetBulb, Coefficient, Pressure}},
        {"tab before a number", {"\t22", "16", "0.662", "100"}, 1, texts::kDryBulbMessage, {DryBulb}},
        {"beyond the extended range", {"22", "2e4932", "0.662", "100"}, 2, texts::kWetBulbMessage, {WetBulb}},
    };
    for (const auto& c : cases) {
        FakeFields fields;
        for (int i = 0; i < 4; ++i)
            fields.inputs[i] = c.inputs[i];
        click(fields, c.button);
        EXPECT_EQ(fields.messages, std::vector<std::string>{std::string(c.message)}) << c.name << ", button " << c.button;
        EXPECT_EQ(fields.reads, c.reads) << c.name << ", button " << c.button;
        EXPECT_EQ(fields.results, (std::array<std::string, 5>{"r1", "r2", "r3", "r4", "r5"})) << c.name;
    }
}

TEST(Commands, FaultsLeaveTheResultFieldAsItWas)
{
    const struct {
        const char* name;
        std::array<const char*, 4> inputs;
        int button;
        const char* expected;
    } cases[] = {
        {"dry bulb too large for a double", {"1e309", "16", "0.662", "100"}, 1, "Floating point overflow"},
        {"dry bulb too large for a double", {"1e309", "16", "0.662", "100"}, 3, "Floating point overflow"},
        {"pressure at the top of the extended range", {"22", "16", "0.662", "1e4932"}, 5, "Floating point overflow"},
        {"wet bulb below absolute zero", {"22", "-273.16", "0.662", "100"}, 2, "Invalid floating point operation"},
        {"dry bulb below absolute zero", {"-300", "16", "0.662", "100"}, 5, "Invalid floating point operation"},
        {"no saturation at the dry bulb", {"-250", "20", "0.662", "100"}, 5, "Floating point division by zero"},
        {"no saturation at either bulb", {"-250", "-250", "0.662", "100"}, 5, "Invalid floating point operation"},
        {"difference beyond a double", {"1.7e308", "-1.7e308", "0.662", "100"}, 3, "Floating point overflow"},
        {"vapour pressure beyond a double", {"1e300", "16", "1e10", "1e10"}, 4, "Floating point overflow"},
    };
    for (const auto& c : cases) {
        FakeFields fields;
        for (int i = 0; i < 4; ++i)
            fields.inputs[i] = c.inputs[i];
        try {
            click(fields, c.button);
            ADD_FAILURE() << c.name << ": no fault";
        } catch (const EMathError& fault) {
            EXPECT_STREQ(fault.what(), c.expected) << c.name;
        }
        EXPECT_TRUE(fields.messages.empty()) << c.name;
        EXPECT_EQ(fields.results, (std::array<std::string, 5>{"r1", "r2", "r3", "r4", "r5"})) << c.name;
        // The next command computes normally.
        FakeFields defaults;
        click(defaults, 5);
        EXPECT_EQ(defaults.results[4], kDefaultResults[4]) << "after " << c.name;
    }
}

TEST(Commands, ExtremeInputsThatStillGiveResults)
{
    const struct {
        std::array<const char*, 4> inputs;
        int button;
        const char* result;
    } cases[] = {
        {{"-273.15", "16", "0.662", "100"}, 1, "0"},
        {{" 1. ", ".5", "0.662", "100"}, 3, "0.5"},
        {{"22", ".", "0.662", "100"}, 3, "22"},
        {{"22", "22", "0.662", "100"}, 5, "100"},
        {{"22", "16", "0", "100"}, 4, "1.81711275724063"},
        {{"4.9e-324", "0", "1", "1"}, 3, "4.94065645841247E-324"},
    };
    for (const auto& c : cases) {
        FakeFields fields;
        for (int i = 0; i < 4; ++i)
            fields.inputs[i] = c.inputs[i];
        click(fields, c.button);
        EXPECT_TRUE(fields.messages.empty());
        EXPECT_EQ(fields.results[c.button - 1], c.result) << c.inputs[0] << " " << c.inputs[1];
    }
}

TEST(Commands, ZerosOfEitherSignGiveADifferenceOfZero)
{
    for (const char* t : {"0", "-0"})
        for (const char* tw : {"0", "-0", "+0"}) {
            FakeFields fields;
            fields.inputs[0] = t;
            fields.inputs[1] = tw;
            click(fields, 3);
            EXPECT_EQ(fields.results[2], "0") << t << " " << tw;
        }
}

TEST(Commands, UnderACommaSeparatorTheDefaultCoefficientIsNotANumber)
{
    for (int button = 1; button <= 5; ++button) {
        FakeFields fields;
        fields.separator = U',';
        click(fields, button);
        if (button <= 3) {
            std::string expected = kDefaultResults[button - 1];
            std::replace(expected.begin(), expected.end(), '.', ',');
            EXPECT_EQ(fields.results[button - 1], expected);
            EXPECT_TRUE(fields.messages.empty());
        } else {
            EXPECT_EQ(fields.messages, std::vector<std::string>{std::string(texts::kCoefficientMessage)});
        }
    }
    FakeFields fields;
    fields.separator = U',';
    fields.inputs[2] = "0,662";
    click(fields, 5);
    EXPECT_EQ(fields.results[4], "53,7278390443056");
}

// One click of a command on a fresh set of inputs read as wetBulb says.
void clickWith(FakeFields& fields, Click command, WetBulbReading wetBulb)
{
    CalculatorCommands commands(fields, nullptr, wetBulb);
    (commands.*command)();
}

TEST(Commands, AnIceBulbTakesTheIceEquationAndTheGivenCoefficient)
{
    FakeFields fields;
    fields.inputs = {"-5", "-6", "0.584", "100"};
    CalculatorCommands commands(fields, nullptr, {WetBulbSurface::Ice, false});
    for (Click c : kClicks)
        (commands.*c)();
    extended::Scope scope;
    const double Ei = SaturationVapourPressureOverIce(-6);
    const double e = VapourPressure(-5, -6, 0.584, 100, Ei);
    EXPECT_EQ(fields.results[1], writeNumberText(Ei, U'.').view());
    EXPECT_EQ(fields.results[3], writeNumberText(e, U'.').view());
    // U stays relative to water.
    EXPECT_EQ(fields.results[4], writeNumberText(RelativeHumidity(e, SaturationVapourPressure(-5)), U'.').view());
    EXPECT_TRUE(fields.messages.empty());
}

TEST(Commands, WhatTheWetBulbsRecordAndCoefficientLackComesAfterWhatIsReadBefore)
{
    using enum InputField;
    const WetBulbReading unknown{std::nullopt, false}, iceWithoutCoefficient{WetBulbSurface::Ice, true};
    const struct {
        const char* name;
        std::array<const char*, 4> inputs;
        WetBulbReading wetBulb;
        Click command;
        std::string_view message; // empty: a result
        std::vector<InputField> reads;
    } cases[] = {
        {"unknown record", {"-5", "-6", "0.584", "100"}, unknown, kClicks[1], texts::kWetBulbSurfaceMessage, {WetBulb}},
        {"unknown record", {"-5", "-6", "0.584", "100"}, unknown, kClicks[3], texts::kWetBulbSurfaceMessage,
         {DryBulb, WetBulb}},
        {"unknown record", {"-5", "-6", "0.584", "100"}, unknown, kClicks[0], {}, {DryBulb}},
        {"unknown record", {"-5", "-6", "0.584", "100"}, unknown, kClicks[2], {}, {WetBulb, DryBulb}},
        {"unknown record, bad wet bulb", {"-5", "x", "0.584", "100"}, unknown, kClicks[1], texts::kWetBulbMessage,
         {WetBulb}},
        {"no coefficient", {"-5", "-6", "0.662", "100"}, iceWithoutCoefficient, kClicks[3],
         texts::kNoDefaultCoefficientOverIceMessage, {DryBulb, WetBulb}},
        {"no coefficient", {"-5", "-6", "0.662", "100"}, iceWithoutCoefficient, &CalculatorCommands::frostPointCommand,
         texts::kNoDefaultCoefficientOverIceMessage, {DryBulb, WetBulb}},
        {"no coefficient", {"-5", "-6", "0.662", "100"}, iceWithoutCoefficient, kClicks[1], {}, {WetBulb}},
        {"no coefficient, bad dry bulb", {"x", "-6", "0.662", "100"}, iceWithoutCoefficient, kClicks[4],
         texts::kDryBulbMessage, {DryBulb}},
        {"default coefficient over water", {"-5", "-6", "0.662", "100"}, {WetBulbSurface::Water, true}, kClicks[3], {},
         {DryBulb, WetBulb, Coefficient, Pressure}},
    };
    for (const auto& c : cases) {
        FakeFields fields;
        for (int i = 0; i < 4; ++i)
            fields.inputs[i] = c.inputs[i];
        clickWith(fields, c.command, c.wetBulb);
        const std::vector<std::string> expected =
            c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{std::string(c.message)};
        EXPECT_EQ(fields.messages, expected) << c.name;
        EXPECT_EQ(fields.reads, c.reads) << c.name;
    }
}

TEST(Commands, MoistureQuantitiesSayWhyTheyHaveNoValue)
{
    constexpr Click frost = &CalculatorCommands::frostPointCommand, mixing = &CalculatorCommands::mixingRatioCommand,
                    specific = &CalculatorCommands::specificHumidityCommand,
                    absolute = &CalculatorCommands::absoluteHumidityCommand,
                    overIce = &CalculatorCommands::relativeHumidityOverIceCommand,
                    dew = &CalculatorCommands::dewPointCommand;
    const struct {
        const char* name;
        std::array<const char*, 4> inputs;
        Click command;
        std::string_view message;
    } cases[] = {
        {"e below zero", {"45", "0", "0.662", "100"}, dew, texts::kNotPositiveForDewPointMessage},
        {"e below zero", {"45", "0", "0.662", "100"}, frost, texts::kNotPositiveForFrostPointMessage},
        {"e below zero", {"45", "0", "0.662", "100"}, mixing, texts::kNotPositiveForMixingRatioMessage},
        {"e below zero", {"45", "0", "0.662", "100"}, specific, texts::kNotPositiveForSpecificHumidityMessage},
        {"e below zero", {"45", "0", "0.662", "100"}, absolute, texts::kNotPositiveForAbsoluteHumidityMessage},
        {"e below zero", {"-20", "-60", "0.662", "100"}, overIce, texts::kNotPositiveForIceHumidityMessage},
        {"e zero", {"-273.15", "-273.15", "0.662", "100"}, mixing, texts::kNotPositiveForMixingRatioMessage},
        {"e zero", {"-273.15", "-273.15", "0.662", "100"}, overIce, texts::kNotPositiveForIceHumidityMessage},
        {"air pressure just above e (0.6107)", {"0", "0", "0", "0.611"}, specific, {}},
        {"air pressure just below e", {"0", "0", "0", "0.61"}, specific, texts::kNoDryAirForSpecificHumidityMessage},
        {"no air pressure", {"-5", "-6", "0.662", "0"}, mixing, texts::kNoDryAirForMixingRatioMessage},
        {"no air pressure", {"-5", "-6", "0.662", "0"}, specific, texts::kNoDryAirForSpecificHumidityMessage},
        {"no air pressure", {"-5", "-6", "0.662", "0"}, absolute, {}},
        {"above the triple point", {"22", "16", "0.662", "100"}, frost, texts::kAboveTriplePointForFrostPointMessage},
        {"above 0 °C", {"0.01", "-1", "0.662", "100"}, overIce, texts::kAboveZeroForIceHumidityMessage},
        {"at 0 °C", {"0", "-1", "0.662", "100"}, overIce, {}},
        {"below absolute zero", {"-273.16", "-20", "0.662", "100"}, absolute,
         texts::kAbsoluteZeroForAbsoluteHumidityMessage},
    };
    for (const auto& c : cases) {
        FakeFields fields;
        for (int i = 0; i < 4; ++i)
            fields.inputs[i] = c.inputs[i];
        clickWith(fields, c.command, {});
        if (c.message.empty()) {
            EXPECT_TRUE(fields.messages.empty()) << c.name << ": " << fields.messages.front();
            EXPECT_EQ(fields.quantities.size(), 1u) << c.name;
        } else {
            EXPECT_EQ(fields.messages, std::vector<std::string>{std::string(c.message)}) << c.name;
            EXPECT_TRUE(fields.quantities.empty()) << c.name;
        }
    }
}

#if defined(__x86_64__) || defined(__i386__)
TEST(Commands, GiveTheSameTextsUnderAForeignFloatingPointEnvironment)
{
    // 53-bit precision rounding upward on the x87 unit and rounding toward
    // zero on the SSE unit, as a library might leave them.
    const struct {
        unsigned short controlWord;
        unsigned mxcsr;
    } environments[] = {{0x0A7F, 0x7F80}, {0x0C7F, 0x3F80}};
    for (const auto& foreign : environments) {
        unsigned short controlWord;
        unsigned mxcsr;
        asm volatile("fnstcw %0" : "=m"(controlWord));
        asm volatile("stmxcsr %0" : "=m"(mxcsr));
        asm volatile("fldcw %0" : : "m"(foreign.controlWord));
        asm volatile("ldmxcsr %0" : : "m"(foreign.mxcsr));
        FakeFields fields;
        CalculatorCommands commands(fields);
        for (Click c : kClicks)
            (commands.*c)();
        unsigned short controlWordAfter;
        asm volatile("fnstcw %0" : "=m"(controlWordAfter));
        asm volatile("fldcw %0" : : "m"(controlWord));
        asm volatile("ldmxcsr %0" : : "m"(mxcsr));
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(fields.results[i], kDefaultResults[i]);
        EXPECT_EQ(controlWordAfter, foreign.controlWord);
    }
}
#endif

} // namespace
} // namespace humidity
