#pragma once

#include "stream.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace humidity::readings {

// How the fields of a record are separated: by one delimiter character, or
// by runs of spaces and TABs, as text exports aligned in columns are, where
// a quote is an ordinary character. Cells added to such a file are separated
// by `delimiter`, a TAB.
struct FieldSeparator {
    char delimiter = ',';
    bool whitespaceRuns = false;

    static FieldSeparator whitespace() { return {'\t', true}; }
    friend bool operator==(const FieldSeparator&, const FieldSeparator&) = default;
};

// CSV as spreadsheets and Python's csv module read it: a field that starts
// with a quote runs to the matching quote, doubled quotes inside it stand
// for one, and any text after its closing quote is kept; a quote anywhere
// else is an ordinary character. A record ends outside quotes at a line
// feed, a carriage return (the "CSV (Macintosh)" export), or the two
// together; inside quotes they are text.
//
// Both the search for where blocks of records end and the reading of fields
// walk the input with this one grammar, so they cannot disagree about where
// a record ends, whatever the quotes.
class CsvGrammar {
public:
    // lineEndingsBefore: the lines before the text walked, for the line
    // numbers of messages.
    explicit CsvGrammar(FieldSeparator separator, std::uint64_t lineEndingsBefore = 0);

    // Walks text on from wherever the previous call stopped. Calls
    // sink.text(run) for the characters of a field, sink.field(ending) at
    // the end of each field with the character that ended it ('\0' at the
    // end of the input), and sink.record(offset) after each record's line
    // ending, offset being the position just past it in text; stops there
    // when record() returns false. Returns the position it stopped at.
    template <typename Sink>
    std::size_t walk(std::string_view text, Sink& sink);

    // At the end of the input: ends the record that is open, if any.
    template <typename Sink>
    void finish(Sink& sink);

    // The delimiter among comma, semicolon and TAB that ends the most fields
    // of the record text begins with, as this grammar reads it with all
    // three; nullopt until that record has ended (or atEnd), with why it has
    // not where a quote is open.
    struct Detection {
        std::optional<char> delimiter;
        std::string unfinished;
    };
    static Detection detectDelimiter(std::string_view text, bool atEnd, std::uint64_t lineEndingsBefore = 0);
    // Why a record has not ended, where a quote is open; empty otherwise.
    std::string unfinishedRecord() const;

private:
    enum class State : unsigned char { FieldStart, Unquoted, Quoted, QuoteInQuoted, AfterCarriageReturn };

    CsvGrammar(std::string_view delimiters, bool whitespaceRuns, std::uint64_t lineEndingsBefore);
    bool insideQuotes() const { return state_ == State::Quoted || state_ == State::QuoteInQuoted; }
    bool isBlank(char c) const { return whitespaceRuns_ && (c == ' ' || c == '\t'); }
    void countQuotedLineEndings(std::string_view run);

    bool whitespaceRuns_;
    std::array<bool, 256> endsText_{}; // the delimiters and the line-ending characters
    State state_ = State::FieldStart;
    bool recordOpen_ = false;
    bool quotedCarriageReturn_ = false; // the quoted text so far ends in one
    std::uint64_t lineEndings_ = 0;
    std::uint64_t quoteOpenedAfter_ = 0;
};

// The lines text holds: its line feeds, carriage returns and pairs of the
// two, each counted once.
std::uint64_t lineEndingsIn(std::string_view text);

// The length of the line at the start of text, its line ending included; a
// carriage return at the end of text ends it only atEnd. Nullopt while the
// line is not complete.
std::optional<std::size_t> lineLength(std::string_view text, bool atEnd);

// The delimiter an Excel "sep=" first line names, where text's first line
// (without its line ending) is one.
std::optional<char> namedDelimiter(std::string_view line);

// The fields of one record.
class CsvFields {
public:
    std::vector<std::string> fields;

    void text(std::string_view run) { current_.append(run); }
    void field(char)
    {
        fields.push_back(std::move(current_));
        current_.clear();
    }
    bool record(std::size_t) { return false; }

private:
    std::string current_;
};

// Reads the record at the start of text into fields; returns the bytes it
// took, line ending included. A record that the text ends inside ends there.
std::size_t parseCsvRecord(std::string_view text, FieldSeparator separator, std::vector<std::string>& fields);

// How the user describes a file: the field separator, when given, and the
// lines before its header row.
struct CsvLayoutOptions {
    std::optional<FieldSeparator> separator;
    std::uint64_t linesBeforeHeader = 0;
};

// Where CSV records end, by the grammar the fields are read with. An Excel
// "sep=" first line and the lines before the header are records of one line
// each, whatever their quotes. The separator is the one given, else the one
// a "sep=" line names, else the delimiter the header row uses most.
class CsvBoundaries final : public RecordBoundaries {
public:
    explicit CsvBoundaries(const CsvLayoutOptions& options);
    std::size_t completeRecords(std::string_view buffer, std::size_t scanned) override;
    std::string unfinishedRecord() const override;
    std::uint64_t lineEndings(std::string_view records) const override { return lineEndingsIn(records); }
    // The separator of the records from the header row on, which begin
    // headerOnward: the one given, the one a "sep=" line names, or the one
    // that row uses most.
    FieldSeparator separatorOf(std::string_view headerOnward) const;
    // Whether the input begins with a "sep=" line; known with the separator.
    bool hasSeparatorLine() const { return separatorLine_; }

private:
    // Nullopt while the header row is not whole and must tell it, with why
    // it has not ended in `unfinished`.
    std::optional<FieldSeparator> chosenSeparator(std::string_view headerOnward, bool atEnd,
                                                  std::string* unfinished = nullptr) const;

    std::optional<FieldSeparator> given_;
    std::optional<char> named_;
    std::string headerUnfinished_; // while the header row tells the delimiter
    bool firstLineSeen_ = false;
    bool separatorLine_ = false;
    std::uint64_t linesToSkip_;
    std::uint64_t linesSkipped_ = 0;
    std::optional<CsvGrammar> grammar_;
};

template <typename Sink>
std::size_t CsvGrammar::walk(std::string_view text, Sink& sink)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    if (state_ == State::AfterCarriageReturn && n > 0) {
        // The record ended at a carriage return; a line feed right after it
        // belongs to the same line ending.
        state_ = State::FieldStart;
        i = text[0] == '\n' ? 1 : 0;
        ++lineEndings_;
        if (!sink.record(i))
            return i;
    }
    while (i < n) {
        const char c = text[i];
        switch (state_) {
        case State::FieldStart:
            recordOpen_ = true;
            if (isBlank(c)) { // before a field, or after one
                ++i;
                continue;
            }
            if (c == '"' && !whitespaceRuns_) {
                state_ = State::Quoted;
                quoteOpenedAfter_ = lineEndings_;
                quotedCarriageReturn_ = false;
                ++i;
                continue;
            }
            [[fallthrough]];
        case State::Unquoted: {
            std::size_t end = i;
            while (end < n && !endsText_[static_cast<unsigned char>(text[end])])
                ++end;
            if (end > i) {
                sink.text(text.substr(i, end - i));
                state_ = State::Unquoted;
                i = end;
                continue;
            }
            break;
        }
        case State::Quoted: {
            const std::size_t quote = std::min(text.find('"', i), n);
            const std::string_view run = text.substr(i, quote - i);
            countQuotedLineEndings(run);
            if (!run.empty())
                sink.text(run);
            i = quote;
            if (i < n) {
                state_ = State::QuoteInQuoted;
                quotedCarriageReturn_ = false;
                ++i;
            }
            continue;
        }
        case State::QuoteInQuoted:
            if (c == '"') {
                sink.text("\"");
                state_ = State::Quoted;
                ++i;
                continue;
            }
            if (!endsText_[static_cast<unsigned char>(c)]) {
                state_ = State::Unquoted;
                continue;
            }
            break;
        case State::AfterCarriageReturn:
            break; // left at the start of the walk
        }
        // A delimiter or a line ending, outside quotes.
        ++i;
        const bool fieldOpen = !whitespaceRuns_ || state_ == State::Unquoted;
        state_ = State::FieldStart;
        if (c != '\n' && c != '\r') {
            sink.field(c);
            continue;
        }
        if (fieldOpen)
            sink.field(c);
        recordOpen_ = false;
        if (c == '\r') {
            if (i == n) { // a line feed may begin the next text
                state_ = State::AfterCarriageReturn;
                return i;
            }
            if (text[i] == '\n')
                ++i;
        }
        ++lineEndings_;
        if (!sink.record(i))
            return i;
    }
    return i;
}

template <typename Sink>
void CsvGrammar::finish(Sink& sink)
{
    if (state_ == State::AfterCarriageReturn) {
        state_ = State::FieldStart;
        ++lineEndings_;
        sink.record(0);
        return;
    }
    if (!recordOpen_)
        return;
    if (!whitespaceRuns_ || state_ != State::FieldStart)
        sink.field('\0');
    sink.record(0);
    state_ = State::FieldStart;
    recordOpen_ = false;
}

} // namespace humidity::readings
