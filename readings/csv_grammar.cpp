#include "csv_grammar.h"

#include <algorithm>

namespace humidity::readings {

namespace {

constexpr std::string_view kDetectedDelimiters = ",;\t";

} // namespace

CsvGrammar::CsvGrammar(FieldSeparator separator, std::uint64_t lineEndingsBefore)
    : CsvGrammar(separator.whitespaceRuns ? std::string_view(" \t") : std::string_view(&separator.delimiter, 1),
                 separator.whitespaceRuns, lineEndingsBefore)
{
}

CsvGrammar::CsvGrammar(std::string_view delimiters, bool whitespaceRuns, std::uint64_t lineEndingsBefore)
    : whitespaceRuns_(whitespaceRuns), lineEndings_(lineEndingsBefore)
{
    for (const char c : delimiters)
        endsText_[static_cast<unsigned char>(c)] = true;
    endsText_['\n'] = endsText_['\r'] = true;
}

void CsvGrammar::countQuotedLineEndings(std::string_view run)
{
    for (const char c : run) {
        if (c == '\r' || (c == '\n' && !quotedCarriageReturn_))
            ++lineEndings_;
        quotedCarriageReturn_ = c == '\r';
    }
}

std::string CsvGrammar::unfinishedRecord() const
{
    if (!insideQuotes())
        return {};
    return "the quote opened on line " + std::to_string(quoteOpenedAfter_ + 1) + " is not closed";
}

CsvGrammar::Detection CsvGrammar::detectDelimiter(std::string_view text, bool atEnd, std::uint64_t lineEndingsBefore)
{
    struct Counts {
        std::size_t ended[3] = {};
        bool recordEnded = false;
        void text(std::string_view) {}
        void field(char ending)
        {
            const std::size_t at = kDetectedDelimiters.find(ending);
            if (at != std::string_view::npos)
                ++ended[at];
        }
        bool record(std::size_t)
        {
            recordEnded = true;
            return false;
        }
    } counts;
    CsvGrammar grammar(kDetectedDelimiters, false, lineEndingsBefore);
    grammar.walk(text, counts);
    if (!counts.recordEnded && !atEnd)
        return {std::nullopt, grammar.unfinishedRecord()};
    return {kDetectedDelimiters[static_cast<std::size_t>(std::max_element(counts.ended, counts.ended + 3) - counts.ended)],
            {}};
}

std::uint64_t lineEndingsIn(std::string_view text)
{
    std::uint64_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        lines += text[i] == '\r' || (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'));
    return lines;
}

std::optional<std::size_t> lineLength(std::string_view text, bool atEnd)
{
    const std::size_t end = text.find_first_of("\r\n");
    if (end == std::string_view::npos)
        return atEnd ? std::optional(text.size()) : std::nullopt;
    if (text[end] == '\n')
        return end + 1;
    if (end + 1 < text.size())
        return end + 1 + (text[end + 1] == '\n');
    return atEnd ? std::optional(end + 1) : std::nullopt;
}

std::optional<char> namedDelimiter(std::string_view line)
{
    while (line.ends_with('\n') || line.ends_with('\r'))
        line.remove_suffix(1);
    if (line.size() != 5 || !line.starts_with("sep=") || line[4] == '"')
        return std::nullopt;
    return line[4];
}

CsvBoundaries::CsvBoundaries(const CsvLayoutOptions& options)
    : given_(options.separator), linesToSkip_(options.linesBeforeHeader)
{
}

std::optional<FieldSeparator> CsvBoundaries::chosenSeparator(std::string_view headerOnward, bool atEnd,
                                                             std::string* unfinished) const
{
    if (given_)
        return given_;
    if (named_)
        return FieldSeparator{*named_};
    const auto detection = CsvGrammar::detectDelimiter(headerOnward, atEnd, linesSkipped_ + separatorLine_);
    if (unfinished)
        *unfinished = detection.unfinished;
    if (detection.delimiter)
        return FieldSeparator{*detection.delimiter};
    return std::nullopt;
}

FieldSeparator CsvBoundaries::separatorOf(std::string_view headerOnward) const
{
    return *chosenSeparator(headerOnward, true);
}

std::size_t CsvBoundaries::completeRecords(std::string_view buffer, std::size_t scanned)
{
    std::size_t complete = 0;
    // The lines before the header, each a record of its own; rescanned from
    // the line's start, as they are short.
    while (!firstLineSeen_ || linesSkipped_ < linesToSkip_) {
        const auto length = lineLength(buffer.substr(complete), false);
        if (!length)
            return complete;
        const std::string_view line = buffer.substr(complete, *length);
        if (!firstLineSeen_) {
            firstLineSeen_ = true;
            named_ = namedDelimiter(line);
            separatorLine_ = named_.has_value();
            if (!separatorLine_)
                continue;
        } else {
            ++linesSkipped_;
        }
        complete += *length;
    }
    std::size_t from = std::max(scanned, complete);
    if (!grammar_) {
        const auto separator = chosenSeparator(buffer.substr(complete), false, &headerUnfinished_);
        if (!separator) // the header row must be whole to tell the delimiter
            return complete;
        grammar_.emplace(*separator, linesSkipped_ + separatorLine_);
        from = complete;
    }
    struct RecordEnds {
        std::optional<std::size_t> last;
        void text(std::string_view) {}
        void field(char) {}
        bool record(std::size_t end)
        {
            last = end;
            return true;
        }
    } ends;
    grammar_->walk(buffer.substr(from), ends);
    return ends.last ? from + *ends.last : complete;
}

std::string CsvBoundaries::unfinishedRecord() const
{
    return grammar_ ? grammar_->unfinishedRecord() : headerUnfinished_;
}

std::size_t parseCsvRecord(std::string_view text, FieldSeparator separator, std::vector<std::string>& fields)
{
    CsvGrammar grammar(separator);
    CsvFields record;
    record.fields = std::move(fields);
    record.fields.clear();
    const std::size_t taken = grammar.walk(text, record);
    grammar.finish(record);
    fields = std::move(record.fields);
    return taken;
}

} // namespace humidity::readings
