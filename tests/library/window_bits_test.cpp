// The library against humidity-cli batch, which writes the window's texts:
// for generated readings (to 0.1 °C, of random precision, and with texts no
// reading should hold), every value of every quantity from texts, from
// doubles and in arrays must be the batch's cell, as window_text() writes a
// result and status_text() a message or a fault.

#include <humidity/humidity.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using Texts = std::array<std::string, 4>;

constexpr std::size_t kQuantities = HUMIDITY_SPECIFIC_VOLUME + 1;
constexpr char kQuantityList[] =
    "dew_point,frost_point,mixing_ratio,specific_humidity,absolute_humidity,U_ice,enthalpy,specific_volume";

std::string decimal(std::mt19937_64& random, double low, double high, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::uniform_real_distribution<double>(low, high)(random));
    return text;
}

std::vector<Texts> readings()
{
    std::mt19937_64 random(20261215);
    std::vector<Texts> all;
    for (int i = 0; i < 6000; ++i) { // as thermometers are read
        const std::string t = decimal(random, -30, 45, 1);
        all.push_back({t, decimal(random, std::stod(t) - 12, std::stod(t), 1), "0.662", decimal(random, 60, 105, 1)});
    }
    for (int i = 0; i < 6000; ++i) { // of random precision, and coefficients of their own
        std::uniform_int_distribution<int> places(0, 6);
        const std::string t = decimal(random, -60, 60, places(random));
        all.push_back({t, decimal(random, std::stod(t) - 15, std::stod(t) + 1, places(random)),
                       decimal(random, 0.3, 1.3, places(random)), decimal(random, 30, 110, places(random))});
    }
    const char* const hostile[] = {"1e309", "-1e309", "x", "", " ", "  7  ", "1e-400", "+.5", "-.", ".", "1E4",
                                   "0x10", "9999999999999999999999", "-273.15", "-250", "1.7976931348623157e308",
                                   "2e4932", "4.9e-324", "-0", "9007199254740993.0000000001", "0", "100"};
    for (const char* a : hostile)
        for (const char* b : hostile)
            all.push_back({a, b, "0.662", "100"}), all.push_back({"22", "16", a, b});
    return all;
}

// The batch's cells for each reading, over the wet bulb's surface.
std::vector<std::vector<std::string>> batchCells(const std::vector<Texts>& readings, const char* surface)
{
    const std::string input = testing::TempDir() + "window_bits.tsv";
    {
        std::ofstream out(input);
        for (const Texts& r : readings)
            out << r[0] << '\t' << r[1] << '\t' << r[2] << '\t' << r[3] << '\n';
    }
    // A second or so even sanitized or under an emulator; past the deadline
    // the tool is ended, and the pipe with it, rather than read without end.
    const std::string command = "timeout --foreground --kill-after=10 300 " + std::string(HUMIDITY_CLI) +
                                " batch --separator . --wet-bulb " + surface + " --quantities " + kQuantityList + " " +
                                input;
    FILE* pipe = popen(command.c_str(), "r");
    std::vector<std::vector<std::string>> rows;
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        std::vector<std::string>& row = rows.emplace_back();
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, '\t');)
            row.push_back(cell);
        row.resize(kQuantities);
        line.clear();
    }
    const int status = pclose(pipe);
    if (WIFEXITED(status) && (WEXITSTATUS(status) == 124 || WEXITSTATUS(status) == 137))
        ADD_FAILURE() << "humidity-cli batch on " << readings.size() << " readings over " << surface
                      << " gave no answer within 300 s";
    return rows;
}

std::string shown(humidity_status status, double value)
{
    if (status != HUMIDITY_RESULT)
        return humidity_status_text(status);
    char text[40];
    humidity_window_text(value, '.', text, sizeof text);
    return text;
}

// Whether a text means exactly the double it reads as: a decimal of at most
// 15 significant digits, which is what a double input stands for.
bool exactAsDouble(const std::string& text)
{
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || errno != 0 || !std::isfinite(value) ||
        text.find_first_of("xX ") != std::string::npos)
        return false;
    std::size_t digits = 0;
    bool leading = true;
    for (const char c : text.substr(0, text.find_first_of("eE"))) {
        if (c >= '1' && c <= '9')
            leading = false;
        digits += c >= '0' && c <= '9' && !leading;
    }
    return digits <= 15;
}

TEST(WindowBits, TextsDoublesAndArraysGiveTheBatchsCells)
{
    const std::vector<Texts> all = readings();
    for (const humidity_surface surface : {HUMIDITY_WATER, HUMIDITY_ICE}) {
        const auto rows = batchCells(all, surface == HUMIDITY_ICE ? "ice" : "water");
        ASSERT_EQ(rows.size(), all.size());
        std::size_t fromDoubles = 0, mismatches = 0;
        for (std::size_t q = 0; q < kQuantities; ++q) {
            const auto quantity = static_cast<humidity_quantity>(q);
            std::vector<double> dry, wet, coefficient, pressure;
            std::vector<std::size_t> which;
            for (std::size_t i = 0; i < all.size(); ++i) {
                const Texts& r = all[i];
                double value = 0;
                const humidity_status status = humidity_from_texts(quantity, r[0].c_str(), r[1].c_str(), r[2].c_str(),
                                                                   r[3].c_str(), '.', surface, &value);
                if (shown(status, value) != rows[i][q] && ++mismatches <= 10)
                    ADD_FAILURE() << "texts " << r[0] << " | " << r[1] << " | " << r[2] << " | " << r[3]
                                  << ", quantity " << q << ": " << shown(status, value) << " against " << rows[i][q];
                if (exactAsDouble(r[0]) && exactAsDouble(r[1]) && exactAsDouble(r[2]) && exactAsDouble(r[3])) {
                    dry.push_back(std::strtod(r[0].c_str(), nullptr));
                    wet.push_back(std::strtod(r[1].c_str(), nullptr));
                    coefficient.push_back(std::strtod(r[2].c_str(), nullptr));
                    pressure.push_back(std::strtod(r[3].c_str(), nullptr));
                    which.push_back(i);
                }
            }
            // From doubles, all at once: the array form, and each alone.
            std::vector<double> values(which.size());
            std::vector<int32_t> statuses(which.size());
            humidity_from_doubles_array(quantity, which.size(), dry.data(), sizeof(double), wet.data(), sizeof(double),
                                        coefficient.data(), sizeof(double), pressure.data(), sizeof(double), surface,
                                        values.data(), sizeof(double), statuses.data(), sizeof(int32_t));
            for (std::size_t k = 0; k < which.size(); ++k) {
                const std::string& expected = rows[which[k]][q];
                const std::string got = shown(static_cast<humidity_status>(statuses[k]), values[k]);
                double alone = 0;
                const humidity_status status =
                    humidity_from_doubles(quantity, dry[k], wet[k], coefficient[k], pressure[k], surface, &alone);
                if ((got != expected || shown(status, alone) != expected) && ++mismatches <= 10)
                    ADD_FAILURE() << "doubles " << dry[k] << " | " << wet[k] << " | " << coefficient[k] << " | "
                                  << pressure[k] << ", quantity " << q << ": " << got << " against " << expected;
            }
            fromDoubles += which.size();
        }
        EXPECT_EQ(mismatches, 0u);
        EXPECT_GT(fromDoubles, kQuantities * 11000) << "most readings go through the doubles too";
    }
}

} // namespace

// Arrays long enough that each thread remembers whole readings' results,
// with readings recurring among them: each value and status is the one the
// reading gives alone.
TEST(WindowBits, LongArraysGiveEachReadingsOwnValue)
{
    std::mt19937_64 random(20270101);
    constexpr std::size_t kCount = 300'000;
    std::vector<double> dry(kCount), wet(kCount), pressure(kCount);
    for (std::size_t i = 0; i < kCount; ++i) {
        dry[i] = std::round(std::uniform_real_distribution<double>(-20, 40)(random) * 10) / 10;
        wet[i] = std::round((dry[i] - std::uniform_real_distribution<double>(-1, 12)(random)) * 10) / 10;
        pressure[i] = i % 3 == 0 ? 100 : 99.5; // recurring readings on two pressures
    }
    const double coefficient = 0.662;
    for (const auto quantity : {HUMIDITY_RELATIVE_HUMIDITY, HUMIDITY_DEW_POINT, HUMIDITY_ENTHALPY}) {
        std::vector<double> values(kCount);
        std::vector<int32_t> statuses(kCount);
        const std::size_t results = humidity_from_doubles_array(
            quantity, kCount, dry.data(), sizeof(double), wet.data(), sizeof(double), &coefficient, 0, pressure.data(),
            sizeof(double), HUMIDITY_WATER, values.data(), sizeof(double), statuses.data(), sizeof(int32_t));
        std::size_t differing = 0, counted = 0;
        for (std::size_t i = 0; i < kCount; ++i) {
            double alone = 0;
            const humidity_status status =
                humidity_from_doubles(quantity, dry[i], wet[i], coefficient, pressure[i], HUMIDITY_WATER, &alone);
            counted += status == HUMIDITY_RESULT;
            if (status != statuses[i] || (status == HUMIDITY_RESULT && alone != values[i]))
                ++differing;
        }
        EXPECT_EQ(differing, 0u) << "quantity " << quantity;
        EXPECT_EQ(results, counted) << "quantity " << quantity;
    }
}
