#pragma once

#include "csv_grammar.h"
#include "reading.h"
#include "stream.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace humidity::readings {

// Appends a field, quoted where it holds the delimiter, a quote or a line
// break, so spreadsheets read it back as it was.
void appendCsvField(std::string& out, std::string_view field, char delimiter);

struct CsvOptions {
    std::string dryColumn;
    std::string wetColumn;
    std::optional<std::string> coefficientColumn;
    std::optional<std::string> pressureColumn;
    // The column that says whether each reading's wick was frozen, where the
    // reading options take the surface from a column.
    std::optional<std::string> wetBulbSurfaceColumn;
    std::string coefficientValue; // texts for when no column is named
    std::string pressureValue;
    CsvLayoutOptions layout;             // the separator is found from the file when not given
    std::uint64_t linesAfterHeader = 0;  // a units row, a rule: kept as they are
    std::size_t longestRecord = kDefaultLongestRecord;
    std::optional<std::string> encoding; // found from a byte-order mark, or UTF-8, when not given
    ReadingOptions reading;
};

// Copies a CSV file with a header row, every row and column kept, and the
// results appended as columns. The lines before the header and the records
// right after it that the options name are copied as they are. A header
// without a named column is a usage error (status 2) that lists the
// header's names; a name matches a column whose name differs only in the
// case of its letters when no other does.
Status runCsv(int inputFd, const std::string& inputName, int outputFd, const CsvOptions& options);

} // namespace humidity::readings
