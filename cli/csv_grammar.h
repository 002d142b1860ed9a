#pragma once

#include "stream.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>
#include <vector>

namespace humidity::cli {

// CSV as spreadsheets and Python's csv module read it: a field that starts
// with a quote runs to the matching quote, doubled quotes inside it stand
// for one, and any text after its closing quote is kept; a quote anywhere
// else is an ordinary character. A record ends at a line feed outside
// quotes; a carriage return right before it, or at the end of the input, is
// part of the line ending, and anywhere else it is text.
//
// Both the search for where blocks of records end and the reading of fields
// walk the input with this one grammar, so they cannot disagree about where
// a record ends, whatever the quotes.
class CsvGrammar {
public:
    explicit CsvGrammar(char delimiter) : delimiter_(delimiter)
    {
        endsText_[static_cast<unsigned char>(delimiter)] = true;
        endsText_['\n'] = endsText_['\r'] = true;
    }

    // Walks text on from wherever the previous call stopped. Calls
    // sink.text(run) for the characters of a field, sink.field() at the end
    // of each field, and sink.record(offset) after each record's line
    // ending, offset being the position just past it in text; stops there
    // when record() returns false. Returns the position it stopped at.
    template <typename Sink>
    std::size_t walk(std::string_view text, Sink& sink);

    // At the end of the input: ends the record that is open, if any.
    template <typename Sink>
    void finish(Sink& sink);

    char delimiter() const { return delimiter_; }
    bool insideQuotes() const { return state_ == State::Quoted || state_ == State::QuoteInQuoted; }
    // Line feeds walked over before the quote that is open was opened.
    std::uint64_t lineFeedsBeforeOpenQuote() const { return quoteOpenedAfter_; }

private:
    enum class State : unsigned char { FieldStart, Unquoted, Quoted, QuoteInQuoted, CarriageReturn };

    char delimiter_;
    std::array<bool, 256> endsText_{}; // the delimiter and the line-ending characters
    State state_ = State::FieldStart;
    bool recordOpen_ = false;
    std::uint64_t lineFeeds_ = 0;
    std::uint64_t quoteOpenedAfter_ = 0;
};

// The fields of one record.
class CsvFields {
public:
    std::vector<std::string> fields;

    void text(std::string_view run) { current_.append(run); }
    void field()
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
std::size_t parseCsvRecord(std::string_view text, char delimiter, std::vector<std::string>& fields);

// The delimiter a header line uses most among comma, semicolon and TAB.
char detectDelimiter(std::string_view header);

// Where CSV records end, by the grammar the fields are read with. The
// delimiter is the one given, or else the one the first line uses most.
class CsvBoundaries final : public RecordBoundaries {
public:
    explicit CsvBoundaries(std::optional<char> delimiter);
    std::size_t completeRecords(std::string_view buffer, std::size_t scanned) override;
    std::string unfinishedRecord() const override;
    // Known once the first line has been seen.
    std::optional<char> delimiter() const;

private:
    std::optional<CsvGrammar> grammar_;
};

template <typename Sink>
std::size_t CsvGrammar::walk(std::string_view text, Sink& sink)
{
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = text[i];
        switch (state_) {
        case State::FieldStart:
            recordOpen_ = true;
            if (c == '"') {
                state_ = State::Quoted;
                quoteOpenedAfter_ = lineFeeds_;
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
            lineFeeds_ += static_cast<std::uint64_t>(std::count(text.begin() + static_cast<std::ptrdiff_t>(i),
                                                                text.begin() + static_cast<std::ptrdiff_t>(quote), '\n'));
            if (quote > i)
                sink.text(text.substr(i, quote - i));
            i = quote;
            if (i < n) {
                state_ = State::QuoteInQuoted;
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
        case State::CarriageReturn:
            if (c != '\n') { // a carriage return inside a field is text
                sink.text("\r");
                state_ = State::Unquoted;
                continue;
            }
            break;
        }
        // A delimiter or a line ending, outside quotes.
        ++i;
        if (c == '\r') {
            state_ = State::CarriageReturn;
            recordOpen_ = true;
            continue;
        }
        sink.field();
        state_ = State::FieldStart;
        if (c == '\n') {
            ++lineFeeds_;
            recordOpen_ = false;
            if (!sink.record(i))
                return i;
        }
    }
    return i;
}

template <typename Sink>
void CsvGrammar::finish(Sink& sink)
{
    if (!recordOpen_)
        return;
    sink.field();
    sink.record(0);
    state_ = State::FieldStart;
    recordOpen_ = false;
}

} // namespace humidity::cli
