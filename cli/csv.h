#pragma once

#include "reading.h"
#include "stream.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace humidity::cli {

// Records of RFC 4180 text: a newline inside quotes belongs to its field.
class CsvBoundaries final : public RecordBoundaries {
public:
    std::size_t completeRecords(std::string_view buffer, std::size_t scanned) override;

private:
    bool inQuotes_ = false;
};

// Parses the record at the start of text into fields (quotes removed, doubled
// quotes undone, a CRLF ending dropped); returns the bytes it took, ending
// included.
std::size_t parseCsvRecord(std::string_view text, char delimiter, std::vector<std::string>& fields);

// Appends a field, quoted where it holds the delimiter, a quote or a line
// break, so spreadsheets read it back as it was.
void appendCsvField(std::string& out, std::string_view field, char delimiter);

struct CsvOptions {
    std::string dryColumn;
    std::string wetColumn;
    std::optional<std::string> coefficientColumn;
    std::optional<std::string> pressureColumn;
    std::string coefficientValue = "0.662"; // with the reading's separator
    std::string pressureValue = "100";
    std::optional<char> delimiter; // found from the header line when not given
    ReadingOptions reading;
};

// Copies a CSV file with a header row, every row and column kept, and the
// results appended as columns. A header without a named column is a usage
// error (status 2) that lists the header's names.
Status runCsv(int inputFd, const std::string& inputName, int outputFd, const CsvOptions& options);

} // namespace humidity::cli
