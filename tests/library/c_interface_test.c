/* The interface from C, as a C program sees it: each function once, its
 * statuses and texts. The differential test (window_bits_test.cpp) checks
 * the values at large; this one that C compiles and links it. */
#include <humidity/humidity.h>

#include <math.h>
#include <stdio.h>
#include <string.h>

static int failures = 0;

static void expect(int condition, const char* what)
{
    if (!condition) {
        fprintf(stderr, "failed: %s\n", what);
        ++failures;
    }
}

static void expect_text(double value, const char* text, const char* what)
{
    char shown[40];
    humidity_window_text(value, '.', shown, sizeof shown);
    if (strcmp(shown, text) != 0) {
        fprintf(stderr, "failed: %s: %s, not %s\n", what, shown, text);
        ++failures;
    }
}

int main(void)
{
    double u = 0, e = 0, values[3];
    int32_t statuses[3];
    expect(humidity_from_texts(HUMIDITY_RELATIVE_HUMIDITY, "22", "16", NULL, NULL, '.', HUMIDITY_WATER, &u) ==
               HUMIDITY_RESULT,
           "U from the default texts");
    expect_text(u, "53.7278390443056", "U from the default texts");
    expect(humidity_from_doubles(HUMIDITY_VAPOUR_PRESSURE, 22, 16, 0.662, 100, HUMIDITY_WATER, &e) == HUMIDITY_RESULT,
           "e from doubles");
    expect_text(e, "1.41991275724063", "e from doubles");

    /* A comma separator; a message, and its text. */
    expect(humidity_from_texts(HUMIDITY_RELATIVE_HUMIDITY, "22,0", "x", NULL, NULL, ',', HUMIDITY_WATER, &u) ==
               HUMIDITY_WET_BULB_NOT_A_NUMBER,
           "a wet bulb that is not a number");
    expect(strcmp(humidity_status_text(HUMIDITY_WET_BULB_NOT_A_NUMBER), "请您输入将输入的湿球温度改为浮点数") == 0,
           "the wet bulb's message");
    expect(humidity_from_texts(HUMIDITY_VAPOUR_PRESSURE, "-5", "-6", NULL, NULL, '.', HUMIDITY_ICE, &e) ==
               HUMIDITY_ICE_BULB_COEFFICIENT_MISSING,
           "an ice bulb without a coefficient");
    /* A fault, with its error box's text. */
    expect(humidity_from_texts(HUMIDITY_SATURATION_DRY, "1e309", "16", NULL, NULL, '.', HUMIDITY_WATER, &u) ==
               HUMIDITY_OVERFLOW,
           "an overflow");
    expect(strcmp(humidity_status_text(HUMIDITY_OVERFLOW), "Floating point overflow.") == 0, "the overflow's text");
    expect(humidity_from_doubles(HUMIDITY_RELATIVE_HUMIDITY, NAN, 16, 0.662, 100, HUMIDITY_WATER, &u) ==
               HUMIDITY_DRY_BULB_NOT_A_NUMBER,
           "NaN is not a number");

    /* Arrays: a stride of 0 repeats a value; statuses where there is no result. */
    const double dry[3] = {22, 5, 0};
    const double wet[3] = {16, 3, 10};
    const double coefficient = 0.662, pressure = 100;
    expect(humidity_from_doubles_array(HUMIDITY_DEW_POINT, 3, dry, sizeof(double), wet, sizeof(double), &coefficient,
                                       0, &pressure, 0, HUMIDITY_WATER, values, sizeof(double), statuses,
                                       sizeof(int32_t)) == 3,
           "three dew points");
    expect_text(values[1], "0.319651761124777", "a dew point in an array");
    expect(humidity_of_vapour_pressure(HUMIDITY_FROST_POINT, -1, 0, &u) == HUMIDITY_NO_FROST_POINT_E_NOT_POSITIVE,
           "no frost point without vapour");
    expect(humidity_saturation_vapour_pressure(0.01, HUMIDITY_ICE, &u) == HUMIDITY_RESULT, "E over ice");
    expect_text(u, "0.611139001092569", "E over ice at the triple point");

    /* How far to trust it: U95 at 22/16 °C with 0.1 °C on each bulb, 0.005 on
     * A and 0.2 kPa on P (a Monte
     * Carlo of a million draws gives 1.8149), the wet bulb that gives a U
     * back, the standard atmosphere, an instrument's coefficient. */
    const double bulbs[4] = {0.1, 0.1, 0.005, 0.2};
    double expanded = 0;
    expect(humidity_expanded_uncertainty(HUMIDITY_RELATIVE_HUMIDITY, 22, 16, 0.662, 100, HUMIDITY_WATER, bulbs,
                                         &expanded) == HUMIDITY_RESULT && fabs(expanded - 1.8155) < 0.0005,
           "U's expanded uncertainty");
    expect(humidity_expanded_uncertainty(HUMIDITY_DEW_POINT, 0, -10, 0.662, 100, HUMIDITY_WATER, bulbs, &expanded) ==
               HUMIDITY_NO_DEW_POINT_E_NOT_POSITIVE,
           "no uncertainty where the quantity has no value");
    double expected = 0;
    humidity_from_doubles(HUMIDITY_RELATIVE_HUMIDITY, 22, 16, 0.662, 100, HUMIDITY_WATER, &u);
    expect(humidity_expected_wet_bulb(22, u, 0.662, 100, HUMIDITY_WATER, &expected) == HUMIDITY_RESULT,
           "the wet bulb to expect");
    expect_text(expected, "16", "the wet bulb that gives the reading's U");
    expect(humidity_expected_wet_bulb(22, NAN, 0.662, 100, HUMIDITY_WATER, &expected) ==
               HUMIDITY_RELATIVE_HUMIDITY_NOT_A_NUMBER,
           "no wet bulb for a U that is not a number");
    expect(humidity_standard_atmosphere_pressure(1000, &expanded) == HUMIDITY_RESULT && fabs(expanded - 89.875) < 0.001,
           "the standard atmosphere at 1000 m");
    expect(humidity_psychrometer_coefficient("assmann", HUMIDITY_WATER, 16.3, &expanded) == HUMIDITY_RESULT,
           "Assmann's coefficient");
    expect_text(expanded, "0.6630478416", "Assmann's coefficient at 16.3 °C");
    expect(humidity_psychrometer_coefficient("natural", HUMIDITY_ICE, -5, &expanded) ==
               HUMIDITY_ICE_BULB_COEFFICIENT_MISSING,
           "no ice coefficient where the source gives none");
    expected = 0;
    expect(humidity_psychrometer_coefficient("sling", HUMIDITY_WATER, 0, &expected) == HUMIDITY_INVALID_ARGUMENT &&
               isnan(expected),
           "an instrument that is not listed, and no value for it");

    /* No coefficient array: the calculator's default, a wet wick's, which an
     * ice bulb has not, as humidity_from_texts() takes no coefficient. */
    expect(humidity_from_doubles_array(HUMIDITY_VAPOUR_PRESSURE, 3, dry, sizeof(double), wet, sizeof(double), NULL, 0,
                                       &pressure, 0, HUMIDITY_WATER, values, sizeof(double), statuses,
                                       sizeof(int32_t)) == 3,
           "e with the default coefficient");
    expect_text(values[0], "1.41991275724063", "e with the default coefficient");
    const double frozen[3] = {-5, -5, -5}, iced[3] = {-6, -6, -6}, humid[3] = {80, 80, 80};
    expect(humidity_from_doubles_array(HUMIDITY_RELATIVE_HUMIDITY, 3, frozen, sizeof(double), iced, sizeof(double),
                                       NULL, 0, &pressure, 0, HUMIDITY_ICE, values, sizeof(double), statuses,
                                       sizeof(int32_t)) == 0 &&
               statuses[2] == HUMIDITY_ICE_BULB_COEFFICIENT_MISSING && isnan(values[2]),
           "U of an ice bulb without a coefficient");
    expect(humidity_expected_wet_bulb_array(3, frozen, sizeof(double), humid, sizeof(double), NULL, 0, &pressure, 0,
                                            HUMIDITY_ICE, values, sizeof(double), statuses, sizeof(int32_t)) == 0 &&
               statuses[0] == HUMIDITY_ICE_BULB_COEFFICIENT_MISSING,
           "no wet bulb to expect over ice without a coefficient");
    expect(humidity_expanded_uncertainty_array(HUMIDITY_SATURATION_DRY, 3, frozen, sizeof(double), iced,
                                               sizeof(double), NULL, 0, &pressure, 0, HUMIDITY_ICE, bulbs, values,
                                               sizeof(double), statuses, sizeof(int32_t)) == 3,
           "E(t) needs no coefficient, nor does its uncertainty");

    /* Uncertainties humidity-cli refuses. */
    const double negative[4] = {-0.1, 0.1, 0, 0}, unknown[4] = {0.1, NAN, 0, 0};
    expect(humidity_expanded_uncertainty(HUMIDITY_RELATIVE_HUMIDITY, 22, 16, 0.662, 100, HUMIDITY_WATER, negative,
                                         &expanded) == HUMIDITY_INVALID_ARGUMENT && isnan(expanded),
           "a negative uncertainty");
    expect(humidity_expanded_uncertainty(HUMIDITY_RELATIVE_HUMIDITY, 22, 16, 0.662, 100, HUMIDITY_WATER, unknown,
                                         &expanded) == HUMIDITY_INVALID_ARGUMENT && isnan(expanded),
           "an uncertainty that is no number");

    /* The caller's mistakes, with NaN for the value they leave none. */
    u = 0;
    expect(humidity_from_doubles((humidity_quantity)99, 22, 16, 0.662, 100, HUMIDITY_WATER, &u) ==
               HUMIDITY_INVALID_ARGUMENT && isnan(u),
           "an unknown quantity");
    const humidity_surface snow = (humidity_surface)7;
    u = 0;
    expect(humidity_from_texts(HUMIDITY_RELATIVE_HUMIDITY, "22", "16", NULL, NULL, '.', snow, &u) ==
               HUMIDITY_INVALID_ARGUMENT && isnan(u),
           "texts over an unknown surface");
    u = 0;
    expect(humidity_saturation_vapour_pressure(22, snow, &u) == HUMIDITY_INVALID_ARGUMENT && isnan(u),
           "a saturation over an unknown surface");
    u = 0;
    expect(humidity_expected_wet_bulb(22, 50, 0.662, 100, snow, &u) == HUMIDITY_INVALID_ARGUMENT && isnan(u),
           "the wet bulb to expect over an unknown surface");
    u = 0;
    expect(humidity_psychrometer_coefficient("assmann", snow, 0, &u) == HUMIDITY_INVALID_ARGUMENT && isnan(u),
           "a coefficient over an unknown surface");
    expect(strcmp(humidity_status_text((humidity_status)1000), "") == 0, "no text for an unknown status");
    expect(humidity_from_texts(HUMIDITY_RELATIVE_HUMIDITY, NULL, "16", NULL, NULL, '.', HUMIDITY_WATER, &u) ==
               HUMIDITY_INVALID_ARGUMENT,
           "no dry-bulb text");
    expect(strcmp(humidity_version(), "1.0.0") == 0, "the version");
    return failures != 0;
}
