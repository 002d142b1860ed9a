#include "cli/runs.h"

#include "cli/stream.h"
#include "readings/batch.h"
#include "system/descriptors.h"

#include <iostream>
#include <unistd.h>

namespace humidity::cli {

namespace {

using namespace readings;

// A reading's cells as labelled lines, each result followed by its expanded
// uncertainty where the run has them ("value ± U95").
class LabelledLines final : public CellSink {
public:
    LabelledLines(std::vector<ResultColumn> columns, std::size_t results)
        : columns_(std::move(columns)), results_(results), texts_(columns_.size())
    {
    }
    void cell(std::size_t index, std::string_view text) override { texts_.at(index) = text; }
    void print() const
    {
        for (std::size_t i = 0; i < results_; ++i) {
            std::cout << columns_[i].label << "：" << texts_[i];
            if (results_ + i < texts_.size() && !texts_[results_ + i].empty())
                std::cout << " ± " << texts_[results_ + i];
            std::cout << '\n';
        }
    }

private:
    std::vector<ResultColumn> columns_;
    std::size_t results_;
    std::vector<std::string> texts_;
};

// The input named by the optional FILE argument, and its name in messages;
// -1 after reporting why it cannot be opened.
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

int finishOutput(int status)
{
    std::cout.flush();
    if (std::cout)
        return status;
    reportError("write error");
    return kUsageError;
}

int runOneReading(const OneReading& run)
{
    const std::string coefficient = defaultCoefficient(run.reading.decimalSeparator);
    const auto& p = run.texts;
    const ReadingTexts texts = {p[0], p[1], p.size() > 2 ? std::string_view(p[2]) : coefficient,
                                p.size() > 3 ? std::string_view(p[3]) : kDefaultPressure};
    ReadingOptions reading = run.reading;
    reading.defaultCoefficient = p.size() < 3;
    if (p.size() < 4)
        reading.pressureUnit = PressureUnit::kPa; // the default pressure is the calculator's own
    LabelledLines lines(resultColumns(reading), reading.resultCount());
    const bool allResults = evaluateReading(texts, reading, lines, nullptr, {}, p.size() > 3 || !reading.station);
    lines.print();
    return finishOutput(allResults ? 0 : 1);
}

int runBatch(const BatchRun& run)
{
    std::string name;
    const int fd = openInput(run.file, name);
    if (fd < 0)
        return kUsageError;
    return static_cast<int>(runBatch(fd, name, STDOUT_FILENO, run.reading, run.header, run.longestLine));
}

int runCsv(const CsvRun& run)
{
    std::string name;
    const int fd = openInput(run.file, name);
    if (fd < 0)
        return kUsageError;
    return static_cast<int>(runCsv(fd, name, STDOUT_FILENO, run.options));
}

int runWetBulb(const ReadingOptions& given, const std::vector<std::string>& p, bool fromDewPoint)
{
    ReadingOptions reading = given;
    const std::string coefficient = defaultCoefficient(reading.decimalSeparator);
    const ReadingTexts texts = {p[0], p[1], p.size() > 2 ? std::string_view(p[2]) : coefficient,
                                p.size() > 3 ? std::string_view(p[3]) : kDefaultPressure};
    reading.defaultCoefficient = p.size() < 3;
    if (p.size() < 4)
        reading.pressureUnit = PressureUnit::kPa; // the default pressure is the calculator's own
    const ExpectedWetBulb expected = expectedWetBulb(texts, reading, fromDewPoint, p.size() > 3 || !reading.station);
    if (!expected.relativeHumidity.empty())
        std::cout << texts::kRelativeHumidityCaption << "：" << expected.relativeHumidity << '\n';
    std::cout << texts::kWetBulbName << "：" << expected.text << '\n';
    return finishOutput(expected.result ? 0 : 1);
}

int runTable(const TableOptions& options)
{
    const auto text = humidityTable(options);
    if (!text)
        return usageError("the table's temperatures do not fit in 18 significant digits");
    std::cout << *text;
    return finishOutput(0);
}

Status runBatch(int inputFd, const std::string& inputName, int outputFd, const ReadingOptions& options, bool header,
                std::size_t longestLine)
{
    if (header && !system::writeAll(outputFd, batchHeader(options))) {
        reportError("write error");
        return Status::IoError;
    }
    LineBoundaries lines(longestLine);
    RecordReader reader(inputFd, inputName, lines);
    return streamBlocks(reader, outputFd, [&options](Block& block) { processBatchBlock(block, options); });
}

Status runCsv(int inputFd, const std::string& inputName, int outputFd, const CsvOptions& options)
{
    CsvConversion conversion(options);
    RecordReader reader(inputFd, inputName, conversion.boundaries(), &conversion.encoding());
    Block first;
    bool whole = false;
    // The header's line ending is every output line's, and the records
    // around it are kept as they came.
    reader.answerAtPauses(false);
    while (!whole && reader.next(first))
        whole = conversion.takeHead(first);
    reader.answerAtPauses(true);
    if (!whole && reader.failure()) {
        reportProblem(*reader.failure());
        return Status::IoError;
    }
    if (const auto problem = conversion.problem(inputName)) {
        reportProblem(*problem);
        return Status::IoError;
    }
    if (!system::writeAll(outputFd, conversion.headOutput())) {
        reportError("write error");
        return Status::IoError;
    }
    return streamBlocks(reader, outputFd, [&conversion](Block& block) { conversion.process(block); },
                        whole ? std::optional(std::move(first)) : std::nullopt);
}

} // namespace humidity::cli
