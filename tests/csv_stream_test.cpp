// A CSV conversion fed its input piece by piece, as a browser hands over a
// file's stream, against humidity-cli's own run over a file descriptor: the
// same bytes and status however the input is cut, and the same messages.

#include "cli/runs.h"
#include "readings/problem_words.h"
#include "readings/csv.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace humidity::readings {
namespace {

using cli::runCsv;

struct Outcome {
    std::string output;
    Status status;
    std::string error;
    InputProblem::Remedy remedy = InputProblem::Remedy::None;
};

// What runCsv writes for the input, read from a file.
Outcome viaFileDescriptor(const std::string& input, const CsvOptions& options)
{
    char inputPath[] = "/tmp/csv-stream-in-XXXXXX";
    char outputPath[] = "/tmp/csv-stream-out-XXXXXX";
    const int in = mkstemp(inputPath), out = mkstemp(outputPath);
    EXPECT_EQ(write(in, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    lseek(in, 0, SEEK_SET);
    const Status status = runCsv(in, "input.csv", out, options);
    close(in);
    close(out);
    std::ifstream written(outputPath, std::ios::binary);
    std::string output{std::istreambuf_iterator<char>(written), std::istreambuf_iterator<char>()};
    std::remove(inputPath);
    std::remove(outputPath);
    return {output, status, {}};
}

// What CsvStream makes of the input handed over in pieces of `piece` bytes;
// with readings handed out, they are converted as a browser's other workers
// would, by a CsvReadings that has only the stream's head.
Outcome viaStream(const std::string& input, const CsvOptions& options, std::size_t piece,
                  CsvStream::Readings readings = CsvStream::Readings::ConvertedHere, std::string* diagnosed = nullptr)
{
    CsvStream stream(options, "input.csv", readings);
    std::string output, diagnostics;
    std::optional<CsvReadings> elsewhere;
    bool allResults = true;
    auto feed = [&](std::string_view bytes, bool atEnd) {
        stream.feed(bytes, atEnd, output, diagnostics);
        for (Block block; stream.takeReadings(block); block = Block()) {
            if (!elsewhere)
                elsewhere.emplace(options, stream.head());
            elsewhere->process(block);
            output += block.output;
            diagnostics += block.diagnostics;
            allResults = allResults && block.allResults;
        }
    };
    for (std::size_t at = 0; at < input.size() && !stream.finished(); at += piece)
        feed(std::string_view(input).substr(at, piece), false);
    feed({}, true);
    EXPECT_TRUE(stream.finished());
    if (diagnosed)
        *diagnosed = diagnostics;
    const auto& problem = stream.problem();
    const Status status = stream.status() == Status::AllResults && !allResults ? Status::SomeNotResults : stream.status();
    return {output, status, problem ? humidity::readings::problemMessage(*problem) : std::string(),
            problem ? problem->remedy : InputProblem::Remedy::None};
}

CsvOptions columns(std::string dry = "dry", std::string wet = "wet")
{
    CsvOptions options;
    options.dryColumn = std::move(dry);
    options.moistureColumn = std::move(wet);
    options.coefficientValue = "0.662";
    options.pressureValue = "100";
    return options;
}

struct Case {
    const char* name;
    std::string input;
    CsvOptions options;
    std::string error; // for Status::IoError
    InputProblem::Remedy remedy = InputProblem::Remedy::None;
};

std::vector<Case> cases()
{
    const std::string readings = "dry,wet,P\n22,16,101.3\n\"2,5\",1,99\n-5,-7,1e309\nx,16,100\n";
    std::vector<Case> all;
    all.push_back({"plain", readings, columns(), ""});
    CsvOptions pressure = columns();
    pressure.pressureColumn = "P";
    pressure.reading.dewPoint = true;
    pressure.reading.check = true;
    all.push_back({"pressure column, dew point and check", readings, pressure, ""});
    all.push_back({"CR LF, quotes holding line breaks, blank lines, a short row",
                   "Dry,Wet,note\r\n22,16,\"two\r\nlines\"\r\n\r\n,,\r\n23,17\r\n24,\"1\"\"8\",x\r\n", columns(), ""});
    all.push_back({"CR alone, as the Macintosh export", "dry;wet\r22;16\r21,5;15\r", columns(), ""});
    CsvOptions comma = columns();
    comma.reading.decimalSeparator = U',';
    comma.coefficientValue = "0,662";
    all.push_back({"sep= line and decimal commas", "sep=;\ndry;wet\n22,5;16\n21;15,5\n", comma, ""});
    CsvOptions preamble = columns("Temp", "WetBulb");
    preamble.layout.linesBeforeHeader = 2;
    preamble.linesAfterHeader = 2;
    preamble.layout.separator = FieldSeparator::whitespace();
    all.push_back({"a meter's preamble, units row and rule, aligned columns",
                   "Meter 7\n\"quoted, never closed\nTemp   WetBulb\n degC   degC\n------ ------\n  22.0   16.0\n  21.5   15.5\n",
                   preamble, ""});
    all.push_back({"padding past the header's fields", "dry,wet,\n22,16,,\n23,17\n", columns(), ""});
    all.push_back({"UTF-16 by its mark",
                   std::string("\xFF\xFE" "d\0r\0y\0,\0w\0e\0t\0\n\0" "2\0" "2\0,\0" "1\0" "6\0\n\0", 26), columns(), ""});
    CsvOptions gb18030 = columns("\xE5\xB9\xB2\xE7\x90\x83", "\xE6\xB9\xBF\xE7\x90\x83"); // 干球, 湿球
    gb18030.encoding = "GB18030";
    all.push_back({"GB18030 named", "\xB8\xC9\xC7\xF2,\xCA\xAA\xC7\xF2\n22,16\nx,1\n", gb18030, ""});
    all.push_back({"a quote never closed", "dry,wet\n22,16\n21,\"15\n20,14\n", columns(),
                   "input.csv: the quote opened on line 3 is not closed at the end of the input"});
    all.push_back({"bytes that are not UTF-8 after good rows", "dry,wet\n22,16\n21,15\n2\xFF,1\n20,14\n", columns(),
                   "input.csv: line 4: not UTF-8 text", InputProblem::Remedy::NameTheEncoding});
    all.push_back({"no header row", "", columns(), "input.csv has no header row"});
    all.push_back({"the preamble longer than the file", "one line\n", preamble, "input.csv has no header row"});
    all.push_back({"a column that is not there", "Dry,Wet bulb\n22,16\n", columns("dry", "wet"),
                   "no column \"wet\" in input.csv; its columns are: \"Dry\" \"Wet bulb\""});
    return all;
}

TEST(CsvStream, WritesHumidityCliBytesHoweverTheInputIsCut)
{
    for (const Case& c : cases()) {
        const Outcome expected = viaFileDescriptor(c.input, c.options);
        for (const auto readings : {CsvStream::Readings::ConvertedHere, CsvStream::Readings::HandedOut})
            for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}, std::size_t{4096}}) {
                const auto where = ::testing::Message() << c.name << ", in pieces of " << piece
                                                        << (readings == CsvStream::Readings::HandedOut ? ", readings handed out" : "");
                const Outcome got = viaStream(c.input, c.options, piece, readings);
                EXPECT_EQ(got.output, expected.output) << where;
                EXPECT_EQ(got.status, expected.status) << where;
                EXPECT_EQ(got.error, c.error) << where;
                EXPECT_EQ(got.remedy, c.remedy) << where;
            }
    }
}

TEST(CsvStream, ManyBlocksOfReadingsKeepTheirOrderAndLineNumbers)
{
    std::ostringstream input;
    input << "n,dry,wet\n";
    for (int i = 0; i < 60000; ++i)
        input << i << "," << (i % 700) / 10.0 - 20 << "," << (i % 700) / 10.0 - 23 << (i % 997 == 0 ? ",extra" : "")
              << (i % 13 == 0 ? "\r\n" : "\n");
    const CsvOptions options = columns();
    const Outcome expected = viaFileDescriptor(input.str(), options);
    for (const auto readings : {CsvStream::Readings::ConvertedHere, CsvStream::Readings::HandedOut}) {
        std::string diagnostics;
        const Outcome got = viaStream(input.str(), options, 65536, readings, &diagnostics);
        EXPECT_EQ(got.output, expected.output);
        EXPECT_EQ(got.status, Status::SomeNotResults);
        // The rows with a field too many, by their lines in the file.
        EXPECT_EQ(diagnostics.substr(0, diagnostics.find('\n')), "line 2: expected 3 fields, found 4");
        EXPECT_NE(diagnostics.find("line 59822: expected 3 fields, found 4\n"), std::string::npos);
    }
}

TEST(CsvStream, TheHeaderRowIsKnownFromTheFirstPieceThatHoldsIt)
{
    CsvStream stream(columns("", ""), "input.csv");
    std::string output, diagnostics;
    stream.feed("Dry bulb;Wet bulb;\"Pres", false, output, diagnostics);
    EXPECT_TRUE(stream.columnNames().empty());
    stream.feed("sure, hPa\"\n22;16;1013\n", false, output, diagnostics);
    EXPECT_EQ(stream.columnNames(), (std::vector<std::string>{"Dry bulb", "Wet bulb", "Pressure, hPa"}));
}

} // namespace
} // namespace humidity::readings
