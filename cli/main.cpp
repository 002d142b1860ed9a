// humidity-cli: the calculator's five results for one reading given on the
// command line, or for logged readings, one per line, in batch mode.

#include "batch.h"
#include "reading.h"
#include "ui/texts.h"
#include "platform/regional_settings.h"

#include <QList>
#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace humidity;
using namespace humidity::cli;

constexpr int kUsageError = 2;

constexpr char kHelp[] = R"(Usage: humidity-cli [--separator C] T TW [A [P]]
       humidity-cli --batch [--header] [--separator C] [FILE]

Computes what the Humidity calculator's five buttons give: the saturation
vapour pressure at the dry-bulb temperature T and at the wet-bulb temperature
TW (°C), their difference, the vapour pressure and the relative humidity, for
a psychrometer coefficient A (10^-3 per °C, default 0.662) and an air pressure
P (kPa, default 100).

  --batch        read readings from FILE, or standard input when FILE is
                 missing or "-": one line each, the four texts T, TW, A and P
                 separated by TAB; write one line each, five TAB-separated
                 cells in button order holding the result or the message
  --header       in batch mode, write a line of column names first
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

std::optional<char32_t> separatorArgument(const char* text)
{
    const auto codePoints = QString::fromUtf8(text).toUcs4();
    if (codePoints.size() != 1)
        return std::nullopt;
    const char32_t c = codePoints.front();
    // Characters the number grammar already uses would make texts ambiguous.
    if (c < 0x21 || c == 0x7F || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E')
        return std::nullopt;
    return c;
}

class LabelledLines final : public CellSink {
public:
    void cell(std::size_t index, std::string_view text) override
    {
        std::cout << texts::kResultNames[index] << "：" << text << '\n';
    }
};

} // namespace

int main(int argc, char* argv[])
{
    bool batch = false;
    bool header = false;
    std::optional<char32_t> separator;
    std::vector<const char*> positional;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A negative temperature is a value, not an option.
        const bool looksLikeOption = arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') &&
                                     arg[1] != '.' && arg[1] != ',';
        if (optionsEnded || !looksLikeOption) {
            positional.push_back(argv[i]);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kHelp;
            return 0;
        } else if (arg == "--batch") {
            batch = true;
        } else if (arg == "--header") {
            header = true;
        } else if (arg == "--separator") {
            if (++i == argc)
                return usageError("--separator needs a character");
            separator = separatorArgument(argv[i]);
            if (!separator)
                return usageError(std::string("not a usable decimal separator: '") + argv[i] + "'");
        } else {
            return usageError("unknown option " + std::string(arg));
        }
    }
    const char32_t decimalSeparator = separator ? *separator : systemDecimalSeparator();

    if (batch) {
        if (positional.size() > 1)
            return usageError("--batch takes at most one FILE");
        int fd = STDIN_FILENO;
        std::string name = "standard input";
        if (!positional.empty() && std::string_view(positional[0]) != "-") {
            name = positional[0];
            fd = ::open(positional[0], O_RDONLY | O_CLOEXEC);
            if (fd < 0) {
                std::cerr << "humidity-cli: cannot open " << name << ": " << std::strerror(errno) << '\n';
                return kUsageError;
            }
        }
        return static_cast<int>(runBatch(fd, STDOUT_FILENO, decimalSeparator, header, name));
    }

    if (header)
        return usageError("--header goes with --batch");
    if (positional.size() < 2 || positional.size() > 4)
        return usageError("expected T TW [A [P]]");
    const ReadingTexts texts = {positional[0], positional[1], positional.size() > 2 ? positional[2] : "0.662",
                                positional.size() > 3 ? positional[3] : "100"};
    LabelledLines lines;
    const bool allResults = evaluateReading(texts, decimalSeparator, lines);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "humidity-cli: write error\n";
        return kUsageError;
    }
    return allResults ? 0 : 1;
}
