// Fuzzes the CSV grammar the way the command-line tool reads a file: the
// input arrives in pieces split at arbitrary points, the boundary search cuts
// it into blocks of whole records, and each block's records are parsed on
// their own. The records must be those of parsing the whole input at once,
// and every block must end exactly where its last record does.

#include "csv_grammar.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace humidity::cli;
using Records = std::vector<std::vector<std::string>>;

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "property violated: %s\n", what);
    std::abort();
}

Records parseAll(std::string_view text, char delimiter, bool checkEndsEachRecord)
{
    Records records;
    std::vector<std::string> fields;
    while (!text.empty()) {
        const std::size_t taken = parseCsvRecord(text, delimiter, fields);
        if (taken == 0)
            fail("a record took no bytes");
        if (checkEndsEachRecord && taken < text.size() && text[taken - 1] != '\n')
            fail("a record ended other than at a line feed");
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
    // The first byte chooses the delimiter and the piece sizes; the rest is the file.
    const char delimiter = ",;\t|"[data[0] & 3];
    const unsigned pieceSeed = data[0] >> 2;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

    const Records whole = parseAll(input, delimiter, true);

    CsvBoundaries boundaries(delimiter);
    Records blocked;
    std::string buffer;
    std::size_t scanned = 0;
    for (std::size_t at = 0, piece = 0; at < input.size(); ++piece) {
        const std::size_t length = 1 + (pieceSeed * 7 + piece * 13) % 17;
        buffer.append(input.substr(at, length));
        at += length;
        const std::size_t complete = boundaries.completeRecords(buffer, scanned);
        scanned = buffer.size();
        if (complete == 0)
            continue;
        if (buffer[complete - 1] != '\n')
            fail("a block ended other than at a line feed");
        const Records records = parseAll(std::string_view(buffer).substr(0, complete), delimiter, false);
        blocked.insert(blocked.end(), records.begin(), records.end());
        buffer.erase(0, complete);
        scanned -= complete;
    }
    const Records rest = parseAll(buffer, delimiter, false);
    blocked.insert(blocked.end(), rest.begin(), rest.end());
    if (blocked != whole)
        fail("records read in blocks differ from the whole input's");
    return 0;
}
