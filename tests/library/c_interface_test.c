/* The interface from C, as a C program sees it: each function once, its
 * statuses and texts. The differential test (window_bits_test.cpp) checks
 * the values at large; this one that C compiles and links it. */
#include <humidity/humidity.h>

#include <math.h>
#include <pthread.h>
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

/* Texts the library hands over, kept by cell: enough for these readings. */
struct kept {
    char texts[8][64][256];
};

static void keep(void* context, size_t reading, size_t cell, const char* text, size_t size)
{
    struct kept* kept = context;
    if (reading < 8 && cell < 64 && size < 256) {
        memcpy(kept->texts[reading][cell], text, size);
        kept->texts[reading][cell][size] = '\0';
    }
}

static void append(void* context, size_t reading, size_t part, const char* text, size_t size)
{
    char* out = (char*)context + part * 1024;
    (void)reading;
    strncat(out, text, size < 1023 - strlen(out) ? size : 1023 - strlen(out));
}

static void* other_thread_limit(void* limit)
{
    *(unsigned*)limit = humidity_threads();
    return NULL;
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

    /* Threads: a limit for the calling thread's calls alone. */
    {
        const unsigned all = humidity_threads();
        unsigned elsewhere = 0;
        pthread_t other;
        expect(all >= 1, "some threads by default");
        expect(humidity_set_threads(1) == 0, "no limit set before");
        expect(humidity_threads() == 1, "the limit set");
        pthread_create(&other, NULL, other_thread_limit, &elsewhere);
        pthread_join(other, NULL);
        expect(elsewhere == all, "another thread keeps the default");
        expect(humidity_set_threads(0) == 1, "the limit replaced");
        expect(humidity_threads() == all, "the default again");
    }

    /* Readings as humidity-cli writes them: hPa read as the tool reads it. */
    {
        static struct kept cells, names;
        const char* options[] = {"--pressure-unit", "hPa", "--check", "--quantities", "dew_point"};
        const char* dry[] = {"22", "22"};
        const char* wet[] = {"16", "23"};
        const char* pressure[] = {"1013", "1013"};
        double cell_values[2 * 7];
        int32_t cell_statuses[2 * 7];
        const size_t count = humidity_reading_columns(options, 5, 0, 1, keep, &names);
        expect(count == 7 && strcmp(names.texts[0][4], "U_percent") == 0 && strcmp(names.texts[0][6], "check") == 0,
               "the cells' names");
        expect(humidity_readings_array(options, 5, 2, dry, sizeof(char*), wet, sizeof(char*), NULL, 0, pressure,
                                       sizeof(char*), NULL, 0, cell_values, cell_statuses, keep, &cells) == 2,
               "two readings of results");
        humidity_from_texts(HUMIDITY_RELATIVE_HUMIDITY, "22", "16", NULL, "101.3", '.', HUMIDITY_WATER, &u);
        expect(cell_values[4] == u && cell_statuses[4] == HUMIDITY_RESULT, "U of 1013 hPa is U of 101.3 kPa");
        expect(strcmp(cells.texts[0][6], "") == 0 && strcmp(cells.texts[1][6], "wet_above_dry humidity_above_100") == 0,
               "the check's codes");
        expect(isnan(cell_values[6]) && cell_statuses[13] == HUMIDITY_RESULT, "the check has no number");
        /* Refused as the tool refuses it, with its reason. */
        expect(humidity_reading_columns(options, 2, 0, 0, keep, &names) == 0 &&
                   strstr(names.texts[0][0], "--pressure-unit") != NULL,
               "a pressure unit with no pressure read in it");
        expect(humidity_readings_array(options, 2, 2, dry, sizeof(char*), wet, sizeof(char*), NULL, 0, NULL, 0, NULL, 0,
                                       cell_values, cell_statuses, NULL, NULL) == 0 &&
                   cell_statuses[0] == HUMIDITY_INVALID_ARGUMENT && isnan(cell_values[0]),
               "refused readings");
    }

    /* A whole CSV input, and a table, as the tool writes them. */
    {
        static char out[2][1024];
        const char* options[] = {"--dry", "t", "--wet", "tw", "--separator", "."};
        const char input[] = "t,tw\r\n22,16\r\n\r\n";
        const char* table[] = {"--dry", "20:21:1", "--depression", "0:1:1", "--format", "csv"};
        expect(humidity_csv(options, 6, input, sizeof input - 1, "input", append, out) == 0, "a CSV input");
        expect(strcmp(out[0], "t,tw,E_dry_kPa,E_wet_kPa,depression_C,e_kPa,U_percent\r\n22,16,2.64278776607734,"
                              "1.81711275724063,6,1.41991275724063,53.7278390443056\r\n\r\n") == 0,
               "the CSV output");
        memset(out, 0, sizeof out);
        expect(humidity_csv(options, 2, input, sizeof input - 1, "input", append, out) == 2 && out[1][0] != '\0',
               "a CSV run without a wet bulb, and why");
        memset(out, 0, sizeof out);
        expect(humidity_table(table, 6, append, out) == strlen(out[0]) && strstr(out[0], "\n20,100,") != NULL,
               "a table");
    }
    return failures != 0;
}
