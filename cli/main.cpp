// humidity-cli: the calculator's results for one reading given on the command
// line, for logged readings (TAB-separated lines or CSV), and printable
// humidity tables.

#include "batch.h"
#include "csv.h"
#include "reading.h"
#include "table.h"
#include "system.h"
#include "text_encoding.h"
#include "platform/number_text.h"
#include "platform/regional_settings.h"
#include "platform/utf8.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef HUMIDITY_VERSION
#define HUMIDITY_VERSION "unknown"
#endif

namespace {

using namespace humidity;
using namespace humidity::readings;

constexpr int kUsageError = 2;

constexpr char kHelp[] = R"(Usage: humidity-cli [--separator C] [--pressure-unit U] [--wet-bulb S]
                    [--quantities LIST] T TW [A [P]]
       humidity-cli batch [--header] [--dew-point] [--quantities LIST]
                    [--wet-bulb S] [--check] [--separator C]
                    [--pressure-unit U] [--max-record SIZE] [FILE]
       humidity-cli csv [FILE] --dry NAME --wet NAME
                    [--coefficient NAME | --coefficient-value TEXT]
                    [--pressure NAME | --pressure-value TEXT]
                    [--wet-bulb S | --ice-column NAME]
                    [--dew-point] [--quantities LIST] [--check]
                    [--delimiter C|whitespace] [--skip-lines N]
                    [--skip-after-header N] [--separator C]
                    [--pressure-unit U] [--max-record SIZE] [--encoding NAME]
       humidity-cli table --dry FROM:TO:STEP --depression FROM:TO:STEP
                    [--coefficient A] [--pressure P] [--pressure-unit U]
                    [--wet-bulb S] [--quantity Q] [--digits N]
                    [--format text|csv] [--separator C]
       humidity-cli --help | --version

Computes what the Humidity calculator's five buttons give: the saturation
vapour pressure at the dry-bulb temperature T and at the wet-bulb temperature
TW (°C), their difference, the vapour pressure and the relative humidity, for
a psychrometer coefficient A (10^-3 per °C, default 0.662) and an air pressure
P (kPa, default 100), and the dew point. Numbers are read and written with the
decimal separator; table's own ranges, A and P use ".".

  batch          readings from FILE, or standard input when FILE is missing or
                 "-": one a line, the texts T, TW, A and P separated by TAB;
                 one output line each, the cells separated by TAB, each the
                 result or the message the calculator shows instead
                 (--batch FILE is the same)
  csv            a CSV file with a header row (comma, semicolon or TAB
                 delimited, found from the header row unless --delimiter
                 or an Excel "sep=" first line says; --delimiter whitespace
                 for columns aligned with spaces and TABs, where added cells
                 follow a TAB); lines end in LF, CR LF or CR alone; every row
                 and column is kept and the results are appended as
                 E_dry_kPa, E_wet_kPa, depression_C, e_kPa, U_percent and
                 dew_point_C; --dry and --wet name the temperature columns,
                 --coefficient and --pressure the columns of A and P, or
                 --coefficient-value and --pressure-value give their texts
                 (--csv FILE is the same); a name matches whatever the case
                 of its letters when only one column does so.
                 --skip-lines N keeps N lines before the header row as they
                 are (after a "sep=" line), --skip-after-header N the N rows
                 after it (a units row, a rule). UTF-8 and, by their
                 byte-order mark, UTF-16 files are read as they are;
                 --encoding names any other (GB18030, GBK, WINDOWS-1252...).
                 The output is in the input's encoding, with its mark once.
  table          a humidity table: rows of dry-bulb temperatures, columns of
                 depressions t - tw; each cell the quantity Q (U, e, dew or a
                 name --quantities takes) rounded to --digits decimals (by
                 default U and U_ice 0, e 3, the dew and frost points 1, the
                 others 2), blank where e is not positive or the quantity has
                 no value

  --header       in batch mode, write a line of column names first
  --dew-point    in batch and CSV mode, add the dew point
  --quantities LIST
                 in batch and CSV mode and for one reading, add the moisture
                 quantities LIST names, separated by commas, in that order
                 (after the dew point of --dew-point unless LIST places it),
                 each from e, P and T, in the CSV column named after it, with
                 its unit; a message where e is not positive or the quantity
                 has no value:
                   dew_point          dew_point_C: °C, over water
                   frost_point        frost_point_C: °C, over ice, at or
                                      below the triple point (0.01 °C)
                   mixing_ratio       mixing_ratio_g_per_kg: g per kg of dry
                                      air; P above e
                   specific_humidity  specific_humidity_g_per_kg: g per kg of
                                      moist air; P above e
                   absolute_humidity  absolute_humidity_g_per_m3: g of water
                                      vapour per m3; T above -273.15 °C
                   U_ice              U_ice_percent: %, relative humidity
                                      over ice; T at or below 0 °C
  --wet-bulb water|ice
                 the surface the wet bulb's saturation vapour pressure is
                 taken over (default water); ice for a frozen wick, an ice
                 bulb, which has no default coefficient: give A, --coefficient
                 or --coefficient-value. The column is then E_wet_ice_kPa. U
                 stays relative to water.
  --ice-column NAME
                 in CSV mode, the column that says for each reading whether
                 the wick was frozen: 1, yes, ice or true, or 0, no, water or
                 false (any other text is a message in that row's cells that
                 need it); the results then have E_wet_water_kPa and
                 E_wet_ice_kPa, the one not used empty
  --check        in batch and CSV mode, add a column "check": empty for a
                 plausible reading, else space-separated codes, which flag the
                 results and never change them:
                   wet_above_dry                 TW above T
                   vapour_pressure_not_positive  e at or below 0
                   humidity_above_100            U above 100 %
                   pressure_out_of_range         P outside 30 to 110 kPa
                   temperature_out_of_range      T or TW outside -80 to 60 °C
  --pressure-unit kPa|hPa|Pa
                 the unit of the pressure texts (default kPa); hPa and Pa
                 texts are converted by moving the decimal separator, exactly
  --max-record SIZE
                 in batch and CSV mode, the longest record (line, or CSV row
                 with its quoted line breaks) read, in bytes or with K, M or G
                 (default 16M); a longer one, such as what follows a quote
                 that is never closed, stops the run with status 2
  --separator C  decimal separator for reading and writing numbers (default:
                 that of the system locale)
  --help         show this help
  --version      show the version

Exit status: 0 when every cell is a result, 1 when any cell is a message or
a floating-point fault, 2 for a usage or input/output error. Input that
cannot be read on (bytes that are not text in its encoding, a record longer
than --max-record, a quote still open at the end) stops the run with status
2 once every record before the one it is in has been written.
)";

int usageError(const std::string& message)
{
    std::cerr << "humidity-cli: " << message << "\nTry 'humidity-cli --help'.\n";
    return kUsageError;
}

// Standard output flushed, or the reason it could not be written.
int finishOutput(int status)
{
    std::cout.flush();
    if (std::cout)
        return status;
    reportError("write error");
    return kUsageError;
}

// A single character that the number grammar and the formats around it do
// not use already.
std::optional<char32_t> separatorArgument(const std::string& text)
{
    const auto codePoints = decodeUtf8(text);
    if (!codePoints || codePoints->size() != 1)
        return std::nullopt;
    const char32_t c = codePoints->front();
    const bool control = c < 0x21 || (c >= 0x7F && c <= 0xA0);
    if (control || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E' || c == '"' ||
        c == 0xFEFF || c == 0x2028 || c == 0x2029)
        return std::nullopt;
    return c;
}

// A size in bytes: digits, then K, M or G for binary multiples.
std::optional<std::size_t> byteSize(std::string digits)
{
    int shift = 0;
    if (!digits.empty() && (digits.back() == 'K' || digits.back() == 'M' || digits.back() == 'G')) {
        shift = digits.back() == 'K' ? 10 : digits.back() == 'M' ? 20 : 30;
        digits.pop_back();
    }
    if (digits.empty() || digits.size() > 12 || !isDecimalDigits(digits))
        return std::nullopt;
    const std::size_t size = std::stoull(digits) << shift;
    return size == 0 ? std::nullopt : std::optional(size);
}

class LabelledLines final : public CellSink {
public:
    explicit LabelledLines(std::vector<ResultColumn> columns) : columns_(std::move(columns)) {}
    void cell(std::size_t index, std::string_view text) override
    {
        std::cout << columns_[index].label << "：" << text << '\n';
    }

private:
    std::vector<ResultColumn> columns_;
};

// What every mode shares: the separator, the pressure unit and the wet
// bulb's surface.
struct CommonOptions {
    std::string separator;
    std::string pressureUnit = "kPa";
    std::string wetBulb = "water";
    CLI::Option* wetBulbOption = nullptr;

    void addTo(CLI::App& app)
    {
        app.add_option("--separator", separator);
        app.add_option("--pressure-unit", pressureUnit)->check(CLI::IsMember({"kPa", "hPa", "Pa"}));
        wetBulbOption = app.add_option("--wet-bulb", wetBulb)->check(CLI::IsMember({"water", "ice"}));
    }
    bool ice() const { return wetBulb == "ice"; }
    // Fills in the reading options, or says what is wrong.
    std::optional<std::string> apply(ReadingOptions& reading) const
    {
        reading.pressureUnit = pressureUnit == "hPa" ? PressureUnit::hPa
                               : pressureUnit == "Pa" ? PressureUnit::Pa
                                                      : PressureUnit::kPa;
        reading.wetBulb = ice() ? WetBulbChoice::Ice : WetBulbChoice::Water;
        if (separator.empty()) {
            reading.decimalSeparator = systemDecimalSeparator();
            return std::nullopt;
        }
        const auto c = separatorArgument(separator);
        if (!c)
            return "--separator: not a usable decimal separator: '" + separator + "'";
        reading.decimalSeparator = *c;
        return std::nullopt;
    }
};

// CLI11 takes "-.5" or "-,5" for short options; "-0.5" and "-0,5" are the same
// numbers to the calculator, with the same messages where they are not.
std::vector<std::string> withNegativeNumbersSpelledOut(std::vector<std::string> arguments)
{
    for (std::string& argument : arguments)
        if (argument.size() > 1 && argument[0] == '-' && (argument[1] == '.' || argument[1] == ','))
            argument.insert(1, "0");
    // The older spellings of the modes, --batch and --csv, name subcommands.
    for (const char* mode : {"--batch", "--csv"}) {
        const auto found = std::find(arguments.begin(), arguments.end(), mode);
        if (found != arguments.end()) {
            arguments.erase(found);
            arguments.insert(arguments.begin(), std::string(mode + 2));
        }
    }
    std::reverse(arguments.begin(), arguments.end()); // CLI11 takes them last first
    return arguments;
}

// The input named by the optional FILE argument.
int openInput(const std::string& file, std::string& name)
{
    name = "standard input";
    if (file.empty() || file == "-")
        return STDIN_FILENO;
    name = file;
    const int fd = system::openForReading(name);
    if (fd < 0)
        reportError("cannot open " + name);
    return fd;
}

} // namespace

int main(int argc, char* argv[])
{
    system::prepareStandardStreams();
    CLI::App app("humidity-cli");
    app.set_help_flag("-h,--help");
    app.set_version_flag("--version", "humidity-cli " HUMIDITY_VERSION);
    app.require_subcommand(0, 1);

    CommonOptions single;
    std::vector<std::string> readingTexts;
    std::string singleQuantities;
    single.addTo(app);
    app.add_flag("--dew-point"); // a single reading always shows its dew point
    app.add_option("--quantities", singleQuantities);
    app.add_option("T TW A P", readingTexts);

    // batch
    CLI::App* batch = app.add_subcommand("batch");
    CommonOptions batchCommon;
    batchCommon.addTo(*batch);
    bool header = false;
    ReadingOptions batchReading;
    std::string batchFile, batchLongest, batchQuantities;
    batch->add_flag("--header", header);
    batch->add_flag("--dew-point", batchReading.dewPoint);
    batch->add_option("--quantities", batchQuantities);
    batch->add_flag("--check", batchReading.check);
    batch->add_option("--max-record", batchLongest);
    batch->add_option("FILE", batchFile);

    // csv
    CLI::App* csv = app.add_subcommand("csv");
    CommonOptions csvCommon;
    csvCommon.addTo(*csv);
    CsvOptions csvOptions;
    std::string csvFile, csvLongest, delimiter, csvQuantities;
    std::optional<std::string> coefficientValue, pressureValue;
    csv->add_option("--dry", csvOptions.dryColumn)->required();
    csv->add_option("--wet", csvOptions.wetColumn)->required();
    CLI::Option* coefficientColumn = csv->add_option("--coefficient", csvOptions.coefficientColumn);
    CLI::Option* pressureColumn = csv->add_option("--pressure", csvOptions.pressureColumn);
    csv->add_option("--coefficient-value", coefficientValue)->excludes(coefficientColumn);
    csv->add_option("--pressure-value", pressureValue)->excludes(pressureColumn);
    csv->add_flag("--dew-point", csvOptions.reading.dewPoint);
    csv->add_option("--quantities", csvQuantities);
    csv->add_option("--ice-column", csvOptions.wetBulbSurfaceColumn)->excludes(csvCommon.wetBulbOption);
    csv->add_flag("--check", csvOptions.reading.check);
    csv->add_option("--delimiter", delimiter);
    csv->add_option("--skip-lines", csvOptions.layout.linesBeforeHeader);
    csv->add_option("--skip-after-header", csvOptions.linesAfterHeader);
    csv->add_option("--max-record", csvLongest);
    csv->add_option("--encoding", csvOptions.encoding);
    csv->add_option("FILE", csvFile);

    // table
    CLI::App* table = app.add_subcommand("table");
    CommonOptions tableCommon;
    tableCommon.addTo(*table);
    std::string dryRange, depressionRange, quantity = "U", format = "text";
    std::optional<int> digits;
    TableOptions tableOptions;
    table->add_option("--dry", dryRange)->required();
    table->add_option("--depression", depressionRange)->required();
    table->add_option("--coefficient", tableOptions.coefficient);
    table->add_option("--pressure", tableOptions.pressure);
    table->add_option("--quantity", quantity)
        ->check(CLI::IsMember({"U", "e", "dew", "dew_point", "frost_point", "mixing_ratio", "specific_humidity",
                               "absolute_humidity", "U_ice"}));
    table->add_option("--digits", digits)->check(CLI::Range(0, 15));
    table->add_option("--format", format)->check(CLI::IsMember({"text", "csv"}));

    const std::vector<std::string> given = system::arguments(argc, argv);
    if (std::find(given.begin(), given.end(), "--batch") != given.end() &&
        std::find(given.begin(), given.end(), "--csv") != given.end())
        return usageError("--batch and --csv do not go together");
    try {
        app.parse(withNegativeNumbersSpelledOut(given));
    } catch (const CLI::CallForHelp&) {
        std::cout << kHelp;
        return finishOutput(0);
    } catch (const CLI::CallForVersion&) {
        std::cout << "humidity-cli " HUMIDITY_VERSION "\n";
        return finishOutput(0);
    } catch (const CLI::ParseError& error) {
        return usageError(error.what());
    }

    if ((batch->parsed() || csv->parsed() || table->parsed()) &&
        (!readingTexts.empty() || app.count("--separator") || app.count("--pressure-unit") ||
         app.count("--dew-point") || app.count("--wet-bulb") || app.count("--quantities")))
        return usageError("a mode's options go after its name, as in: humidity-cli batch --separator , FILE");

    if (batch->parsed() || csv->parsed()) {
        const bool isBatch = batch->parsed();
        ReadingOptions& reading = isBatch ? batchReading : csvOptions.reading;
        if (const auto problem = (isBatch ? batchCommon : csvCommon).apply(reading))
            return usageError(*problem);
        if (const auto problem = addQuantities(isBatch ? batchQuantities : csvQuantities, reading))
            return usageError(*problem);
        std::size_t longest = kDefaultLongestRecord;
        if (const std::string& text = isBatch ? batchLongest : csvLongest; !text.empty()) {
            const auto size = byteSize(text);
            if (!size)
                return usageError("--max-record: a number of bytes, with K, M or G for KiB, MiB or GiB: '" + text + "'");
            longest = *size;
        }
        std::string name;
        const int fd = openInput(isBatch ? batchFile : csvFile, name);
        if (fd < 0)
            return kUsageError;
        if (isBatch)
            return static_cast<int>(runBatch(fd, name, STDOUT_FILENO, reading, header, longest));
        csvOptions.longestRecord = longest;
        csvOptions.settleValues(coefficientValue, pressureValue);
        if (delimiter == "whitespace") {
            csvOptions.layout.separator = FieldSeparator::whitespace();
        } else if (!delimiter.empty()) {
            const std::string d = delimiter == "\\t" || delimiter == "tab" ? "\t" : delimiter;
            if (d.size() != 1 || d[0] == '"' || d[0] == '\n' || d[0] == '\r')
                return usageError("--delimiter: one character such as , ; or \\t, or whitespace");
            csvOptions.layout.separator = FieldSeparator{d[0]};
        }
        if (csvOptions.encoding && !TextEncoding::known(*csvOptions.encoding))
            return usageError("--encoding: not an encoding this system converts: '" + *csvOptions.encoding + "'");
        return static_cast<int>(runCsv(fd, name, STDOUT_FILENO, csvOptions));
    }

    if (table->parsed()) {
        ReadingOptions reading;
        if (const auto problem = tableCommon.apply(reading))
            return usageError(*problem);
        const auto dry = DecimalRange::parse(dryRange);
        const auto depression = DecimalRange::parse(depressionRange);
        if (!dry || !depression)
            return usageError("--dry and --depression: FROM:TO:STEP with a positive STEP and TO not below FROM, "
                              "at most 15 digits each and a million cells");
        if (dry->size() * depression->size() > 1'000'000)
            return usageError("a table of at most a million cells");
        tableOptions.dry = *dry;
        tableOptions.depression = *depression;
        for (const auto& [option, text] : {std::pair{"--coefficient", tableOptions.coefficient},
                                           std::pair{"--pressure", tableOptions.pressure}})
            if (!readNumberText(text, U'.').isNumber())
                return usageError(std::string(option) + ": not a number with \".\" as its separator: '" + text + "'");
        if (tableCommon.ice() && !table->count("--coefficient"))
            return usageError("--wet-bulb ice: an ice bulb has no default coefficient; give --coefficient");
        tableOptions.quantity = quantity == "U"     ? ResultField::RelativeHumidity
                                : quantity == "e"   ? ResultField::VapourPressure
                                : quantity == "dew" ? ResultField::DewPoint
                                                    : *quantityNamed(quantity);
        tableOptions.wetBulb = tableCommon.ice() ? WetBulbSurface::Ice : WetBulbSurface::Water;
        tableOptions.digits = digits;
        tableOptions.csv = format == "csv";
        tableOptions.decimalSeparator = reading.decimalSeparator;
        tableOptions.pressureUnit = reading.pressureUnit;
        const auto text = humidityTable(tableOptions);
        if (!text)
            return usageError("the table's temperatures do not fit in 18 significant digits");
        std::cout << *text;
        return finishOutput(0);
    }

    ReadingOptions reading;
    reading.dewPoint = true;
    if (const auto problem = single.apply(reading))
        return usageError(*problem);
    if (const auto problem = addQuantities(singleQuantities, reading))
        return usageError(*problem);
    if (readingTexts.size() < 2 || readingTexts.size() > 4)
        return usageError("expected T TW [A [P]]");
    const std::string coefficient = defaultCoefficient(reading.decimalSeparator);
    const auto& p = readingTexts;
    const ReadingTexts texts = {p[0], p[1], p.size() > 2 ? std::string_view(p[2]) : coefficient,
                                p.size() > 3 ? std::string_view(p[3]) : kDefaultPressure};
    reading.defaultCoefficient = p.size() < 3;
    LabelledLines lines(resultColumns(reading));
    const bool allResults = evaluateReading(texts, reading, lines);
    return finishOutput(allResults ? 0 : 1);
}
