#include "csv_grammar.h"

#include <algorithm>

namespace humidity::cli {

char detectDelimiter(std::string_view header)
{
    constexpr char kCandidates[3] = {',', ';', '\t'};
    std::size_t counts[3] = {};
    bool inQuotes = false;
    for (const char c : header) {
        if (c == '"')
            inQuotes = !inQuotes;
        for (std::size_t i = 0; i < 3; ++i)
            counts[i] += !inQuotes && c == kCandidates[i];
    }
    return kCandidates[std::max_element(counts, counts + 3) - counts];
}

CsvBoundaries::CsvBoundaries(std::optional<char> delimiter)
{
    if (delimiter)
        grammar_.emplace(*delimiter);
}

std::optional<char> CsvBoundaries::delimiter() const
{
    return grammar_ ? std::optional(grammar_->delimiter()) : std::nullopt;
}

std::size_t CsvBoundaries::completeRecords(std::string_view buffer, std::size_t scanned)
{
    if (!grammar_) {
        const std::size_t lineEnd = buffer.find('\n');
        if (lineEnd == std::string_view::npos)
            return 0;
        grammar_.emplace(detectDelimiter(buffer.substr(0, lineEnd)));
        scanned = 0;
    }
    struct RecordEnds {
        std::size_t last = 0;
        void text(std::string_view) {}
        void field() {}
        bool record(std::size_t end)
        {
            last = end;
            return true;
        }
    } ends;
    grammar_->walk(buffer.substr(scanned), ends);
    return ends.last == 0 ? 0 : scanned + ends.last;
}

std::string CsvBoundaries::unfinishedRecord() const
{
    if (!grammar_ || !grammar_->insideQuotes())
        return {};
    return "the quote opened on line " + std::to_string(grammar_->lineFeedsBeforeOpenQuote() + 1) + " is not closed";
}

std::size_t parseCsvRecord(std::string_view text, char delimiter, std::vector<std::string>& fields)
{
    CsvGrammar grammar(delimiter);
    CsvFields record;
    record.fields = std::move(fields);
    record.fields.clear();
    const std::size_t taken = grammar.walk(text, record);
    grammar.finish(record);
    fields = std::move(record.fields);
    return taken;
}

} // namespace humidity::cli
