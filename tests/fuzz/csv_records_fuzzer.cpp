// Fuzzes the CSV grammar the way the command-line tool reads a file: the
// input arrives in pieces split at arbitrary points, the boundary search cuts
// it into blocks of whole records (lines before the header first), and each
// block's records are parsed on their own. The records must be those of
// parsing the whole input at once, and every block must end exactly where
// its last record does.

#include "readings/csv_grammar.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace humidity::readings;
using Records = std::vector<std::vector<std::string>>;

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

bool endsLine(std::string_view text)
{
    return text.ends_with('\n') || text.ends_with('\r');
}

// The lines before the header, each a record of its one field, then CSV
// records.
Records parseAll(std::string_view text, FieldSeparator separator, std::uint64_t& lines, bool checkEndsEachRecord)
{
    Records records;
    std::vector<std::string> fields;
    while (!text.empty()) {
        std::size_t taken = 0;
        if (lines > 0) {
            --lines;
            taken = *lineLength(text, TextAfter::Nothing);
            fields.assign(1, std::string(text.substr(0, taken)));
        } else {
            taken = parseCsvRecord(text, separator, fields);
        }
        if (taken == 0)
            fail("a record took no bytes");
        if (checkEndsEachRecord && taken < text.size() && !endsLine(text.substr(0, taken)))
            fail("a record ended other than at a line ending");
        records.push_back(fields);
        text.remove_prefix(taken);
    }
    return records;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    // The first byte chooses the separator, the lines before the header and
    // the piece sizes; the rest is the file.
    const FieldSeparator separator = (data[0] & 3) == 3 ? FieldSeparator::whitespace() : FieldSeparator{",;\t"[data[0] & 3]};
    const std::uint64_t linesBeforeHeader = (data[0] >> 2) & 1;
    const unsigned pieceSeed = data[0] >> 3;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    // No "sep=" line: it would change the separator.
    if (namedDelimiter(input.substr(0, lineLength(input, TextAfter::Nothing).value_or(0))))
        return 0;

    std::uint64_t lines = linesBeforeHeader;
    const Records whole = parseAll(input, separator, lines, true);

    CsvBoundaries boundaries({separator, linesBeforeHeader}, kDefaultLongestRecord);
    lines = linesBeforeHeader;
    Records blocked;
    std::string buffer;
    std::size_t scanned = 0;
    for (std::size_t at = 0, piece = 0; at < input.size(); ++piece) {
        const std::size_t length = 1 + (pieceSeed * 7 + piece * 13) % 17;
        buffer.append(input.substr(at, length));
        at += length;
        const std::size_t complete = boundaries.completeRecords(buffer, scanned, TextAfter::More);
        scanned = buffer.size();
        if (complete == 0)
            continue;
        if (!endsLine(std::string_view(buffer).substr(0, complete)))
            fail("a block ended other than at a line ending");
        const Records records = parseAll(std::string_view(buffer).substr(0, complete), separator, lines, false);
        blocked.insert(blocked.end(), records.begin(), records.end());
        buffer.erase(0, complete);
        scanned -= complete;
    }
    // At the end the rest is one last record, unless a quote is still open.
    const std::size_t last = boundaries.completeRecords(buffer, scanned, TextAfter::Nothing);
    if (boundaries.openQuoteLine().has_value() == (last == buffer.size()))
        fail("the end of the input left a record unfinished other than in an open quote");
    const Records rest = parseAll(buffer, separator, lines, false);
    blocked.insert(blocked.end(), rest.begin(), rest.end());
    if (blocked != whole)
        fail("records read in blocks differ from the whole input's");
    return 0;
}
