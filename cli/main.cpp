// humidity-cli: the calculator's results for one reading given on the command
// line, for logged readings (TAB-separated lines or CSV), and printable
// humidity tables.

#include "batch.h"
#include "csv.h"
#include "reading.h"
#include "table.h"
#include "platform/number_text.h"
#include "platform/regional_settings.h"

#include <QList>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace humidity;
using namespace humidity::cli;

constexpr int kUsageError = 2;

constexpr char kHelp[] = R"(Usage: humidity-cli [--dew-point] [--separator C] T TW [A [P]]
       humidity-cli --batch [--header] [--dew-point] [--separator C]
                    [--max-record SIZE] [FILE]
       humidity-cli --csv [FILE] --dry NAME --wet NAME
                    [--coefficient NAME | --coefficient-value TEXT]
                    [--pressure NAME | --pressure-value TEXT]
                    [--dew-point] [--delimiter C] [--separator C]
                    [--max-record SIZE]
       humidity-cli table --dry FROM:TO:STEP --depression FROM:TO:STEP
                    [--coefficient A] [--pressure P] [--quantity U|e|dew]
                    [--digits N] [--format text|csv] [--separator C]

Computes what the Humidity calculator's five buttons give: the saturation
vapour pressure at the dry-bulb temperature T and at the wet-bulb temperature
TW (°C), their difference, the vapour pressure and the relative humidity, for
a psychrometer coefficient A (10^-3 per °C, default 0.662) and an air pressure
P (kPa, default 100); with --dew-point also the dew point. Numbers are read
and written with the decimal separator; table's own arguments use ".".

  --batch        readings from FILE, or standard input when FILE is missing or
                 "-": one a line, the texts T, TW, A and P separated by TAB;
                 one output line each, the cells separated by TAB, each the
                 result or the message the calculator shows instead
  --header       in batch mode, write a line of column names first
  --csv          a CSV file with a header row (comma, semicolon or TAB
                 delimited, found from the header unless --delimiter says);
                 every row and column is kept and the results are appended as
                 E_dry_kPa, E_wet_kPa, depression_C, e_kPa, U_percent and
                 dew_point_C; --dry and --wet name the temperature columns,
                 --coefficient and --pressure the columns of A and P, or
                 --coefficient-value and --pressure-value give their texts
  table          a humidity table: rows of dry-bulb temperatures, columns of
                 depressions t - tw; cells rounded to --digits decimals
                 (U 0, e 3, dew 1 by default), blank where e is not positive
  --max-record SIZE
                 in batch and CSV mode, the longest record (line, or CSV row
                 with its quoted line breaks) read, in bytes or with K, M or G
                 (default 16M); a longer one, such as what follows a quote
                 that is never closed, stops the run with status 2
  --separator C  decimal separator for reading and writing numbers (default:
                 that of the system locale)
  --help         show this help

Exit status: 0 when every cell is a result, 1 when any cell is a message or
a floating-point fault, 2 for a usage or input/output error.
)";

int usageError(const std::string& message)
{
    std::cerr << "humidity-cli: " << message << "\nTry 'humidity-cli --help'.\n";
    return kUsageError;
}

// A single character that the number grammar does not use already.
std::optional<char32_t> separatorArgument(const std::string& text)
{
    const auto codePoints = QString::fromStdString(text).toUcs4();
    if (codePoints.size() != 1)
        return std::nullopt;
    const char32_t c = codePoints.front();
    if (c < 0x21 || c == 0x7F || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E')
        return std::nullopt;
    return c;
}

// A size in bytes: digits, then K, M or G for binary multiples.
std::optional<std::size_t> byteSize(const std::string& text)
{
    std::string digits = text;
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
    void cell(std::size_t index, std::string_view text) override
    {
        std::cout << kCellLabels[index] << "：" << text << '\n';
    }
};

// Options as given, in order; a value-taking option takes the next argument.
struct Arguments {
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    std::vector<std::string> positional;

    bool has(const std::string& flag) const { return std::find(flags.begin(), flags.end(), flag) != flags.end(); }
    std::optional<std::string> value(const std::string& name) const
    {
        const auto found = values.find(name);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
};

std::optional<std::string> parseArguments(int argc, char* argv[], int first, Arguments& arguments)
{
    static const std::vector<std::string> kValued = {
        "--separator", "--dry", "--wet", "--coefficient", "--coefficient-value", "--pressure",
        "--pressure-value", "--delimiter", "--depression", "--quantity", "--digits", "--format", "--max-record"};
    static const std::vector<std::string> kFlags = {"--batch", "--csv", "--header", "--dew-point", "--help", "-h"};
    bool optionsEnded = false;
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        // A negative temperature is a value, not an option.
        const bool looksLikeOption =
            arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') && arg[1] != '.' && arg[1] != ',';
        if (optionsEnded || !looksLikeOption) {
            arguments.positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (std::find(kFlags.begin(), kFlags.end(), arg) != kFlags.end()) {
            arguments.flags.push_back(arg);
        } else if (std::find(kValued.begin(), kValued.end(), arg) != kValued.end()) {
            if (++i == argc)
                return arg + " needs a value";
            if (!arguments.values.emplace(arg, argv[i]).second)
                return arg + " given twice";
        } else {
            return "unknown option " + arg;
        }
    }
    return std::nullopt;
}

// The input named by the one optional positional argument.
int openInput(const Arguments& arguments, std::string& name)
{
    name = "standard input";
    if (arguments.positional.empty() || arguments.positional[0] == "-")
        return STDIN_FILENO;
    name = arguments.positional[0];
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        std::cerr << "humidity-cli: cannot open " << name << ": " << std::strerror(errno) << '\n';
    return fd;
}

int runTableCommand(const Arguments& arguments, char32_t separator)
{
    if (!arguments.positional.empty() || !arguments.flags.empty())
        return usageError("table takes only options");
    for (const auto& [name, value] : arguments.values)
        if (name != "--dry" && name != "--depression" && name != "--coefficient" && name != "--pressure" &&
            name != "--quantity" && name != "--digits" && name != "--format" && name != "--separator")
            return usageError(name + " does not go with table");
    TableOptions options;
    const auto dry = DecimalRange::parse(arguments.value("--dry").value_or(""));
    const auto depression = DecimalRange::parse(arguments.value("--depression").value_or(""));
    if (!dry || !depression)
        return usageError("table needs --dry and --depression as FROM:TO:STEP, a positive STEP and TO not below "
                          "FROM, at most a million cells");
    options.dry = *dry;
    options.depression = *depression;
    if (dry->size() * depression->size() > 1'000'000)
        return usageError("a table of at most a million cells");
    options.coefficient = arguments.value("--coefficient").value_or(options.coefficient);
    options.pressure = arguments.value("--pressure").value_or(options.pressure);
    const std::string quantity = arguments.value("--quantity").value_or("U");
    if (quantity != "U" && quantity != "e" && quantity != "dew")
        return usageError("--quantity is U, e or dew");
    options.quantity = quantity == "dew" ? 'd' : quantity[0];
    if (const auto digits = arguments.value("--digits")) {
        if (digits->size() > 2 || !isDecimalDigits(*digits) ||
            std::stoi(*digits) > 15)
            return usageError("--digits is a whole number from 0 to 15");
        options.digits = std::stoi(*digits);
    }
    const std::string format = arguments.value("--format").value_or("text");
    if (format != "text" && format != "csv")
        return usageError("--format is text or csv");
    options.csv = format == "csv";
    options.decimalSeparator = separator;
    std::cout << humidityTable(options);
    std::cout.flush();
    return std::cout ? 0 : (std::cerr << "humidity-cli: write error\n", kUsageError);
}

} // namespace

int main(int argc, char* argv[])
{
    const bool table = argc > 1 && std::string_view(argv[1]) == "table";
    Arguments arguments;
    if (const auto problem = parseArguments(argc, argv, table ? 2 : 1, arguments))
        return usageError(*problem);
    if (arguments.has("--help") || arguments.has("-h")) {
        std::cout << kHelp;
        return 0;
    }
    std::optional<char32_t> separator;
    if (const auto text = arguments.value("--separator")) {
        separator = separatorArgument(*text);
        if (!separator)
            return usageError("not a usable decimal separator: '" + *text + "'");
    }
    ReadingOptions reading;
    reading.decimalSeparator = separator ? *separator : systemDecimalSeparator();
    // The default coefficient written the way the numbers around it are, so
    // it reads under a comma separator too.
    const std::string defaultCoefficient = "0" + utf8(reading.decimalSeparator) + "662";
    reading.dewPoint = arguments.has("--dew-point");
    if (table)
        return runTableCommand(arguments, reading.decimalSeparator);

    const bool batch = arguments.has("--batch");
    const bool csv = arguments.has("--csv");
    if (batch && csv)
        return usageError("--batch and --csv do not go together");
    if (arguments.has("--header") && !batch)
        return usageError("--header goes with --batch");
    const bool csvOptionsGiven = arguments.values.size() > (arguments.value("--separator") ? 1u : 0u) +
                                                           (arguments.value("--max-record") ? 1u : 0u);
    if (!csv && csvOptionsGiven)
        return usageError("--dry, --wet, --coefficient, --pressure and --delimiter go with --csv or table");

    if (batch || csv) {
        if (arguments.positional.size() > 1)
            return usageError("at most one FILE");
        std::size_t longestRecord = kDefaultLongestRecord;
        if (const auto text = arguments.value("--max-record")) {
            const auto size = byteSize(*text);
            if (!size)
                return usageError("--max-record is a number of bytes, with K, M or G for KiB, MiB or GiB: '" + *text + "'");
            longestRecord = *size;
        }
        std::string name;
        const int fd = openInput(arguments, name);
        if (fd < 0)
            return kUsageError;
        if (batch)
            return static_cast<int>(runBatch(fd, name, STDOUT_FILENO, reading, arguments.has("--header"), longestRecord));
        CsvOptions options;
        options.reading = reading;
        options.longestRecord = longestRecord;
        const auto dry = arguments.value("--dry");
        const auto wet = arguments.value("--wet");
        if (!dry || !wet)
            return usageError("--csv needs --dry NAME and --wet NAME");
        options.dryColumn = *dry;
        options.wetColumn = *wet;
        options.coefficientColumn = arguments.value("--coefficient");
        options.pressureColumn = arguments.value("--pressure");
        if ((options.coefficientColumn && arguments.value("--coefficient-value")) ||
            (options.pressureColumn && arguments.value("--pressure-value")))
            return usageError("a column or a value, not both");
        options.coefficientValue = arguments.value("--coefficient-value").value_or(defaultCoefficient);
        options.pressureValue = arguments.value("--pressure-value").value_or(options.pressureValue);
        if (const auto delimiter = arguments.value("--delimiter")) {
            const std::string d = *delimiter == "\\t" || *delimiter == "tab" ? "\t" : *delimiter;
            if (d.size() != 1 || d[0] == '"' || d[0] == '\n' || d[0] == '\r')
                return usageError("--delimiter is one character such as , ; or \\t");
            options.delimiter = d[0];
        }
        return static_cast<int>(runCsv(fd, name, STDOUT_FILENO, options));
    }

    if (arguments.positional.size() < 2 || arguments.positional.size() > 4)
        return usageError("expected T TW [A [P]]");
    const auto& p = arguments.positional;
    const ReadingTexts texts = {p[0], p[1], p.size() > 2 ? std::string_view(p[2]) : defaultCoefficient,
                                p.size() > 3 ? std::string_view(p[3]) : std::string_view("100")};
    reading.dewPoint = true; // a single reading always shows its dew point
    LabelledLines lines;
    const bool allResults = evaluateReading(texts, reading, lines);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "humidity-cli: write error\n";
        return kUsageError;
    }
    return allResults ? 0 : 1;
}
