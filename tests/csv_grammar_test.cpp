// The CSV grammar in process, as a table of inputs and the records they
// hold: where new cases of the grammar go. Each input is cut into blocks by
// the boundary search the tool reads with, whole and a byte at a time, and
// each block's records are read with the grammar.

#include "readings/csv_grammar.h"
#include "readings/records.h"
#include "readings/problem_words.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace humidity::readings {
namespace {

using Records = std::vector<std::vector<std::string>>;

struct Split {
    Records records;
    std::optional<std::string> problem;
};

// The records of the input handed over in pieces of `piece` bytes.
Split split(const std::string& input, const CsvLayoutOptions& layout, std::size_t piece)
{
    CsvBoundaries boundaries(layout, kDefaultLongestRecord);
    RecordSplitter splitter(boundaries);
    Split result;
    std::uint64_t lines = 0; // the lines before the header, each a record of its one field
    const auto take = [&] {
        for (Block block; splitter.next(block); block = Block()) {
            std::string_view rest = block.input;
            while (!rest.empty()) {
                std::vector<std::string> fields;
                if (lines++ < layout.linesBeforeHeader + boundaries.hasSeparatorLine()) {
                    const std::size_t length = *lineLength(rest, TextAfter::Nothing);
                    fields.emplace_back(rest.substr(0, length));
                    rest.remove_prefix(length);
                } else {
                    rest.remove_prefix(parseCsvRecord(rest, boundaries.separator(), fields));
                }
                result.records.push_back(fields);
            }
        }
    };
    for (std::size_t at = 0; at < input.size(); at += piece) {
        splitter.feed(std::string_view(input).substr(at, piece), false);
        take();
    }
    splitter.feed({}, true);
    take();
    if (splitter.stopped())
        result.problem = humidity::readings::problemMessage(*splitter.stopped());
    return result;
}

TEST(CsvGrammar, RecordsAsSpreadsheetsWriteThem)
{
    const CsvLayoutOptions found;
    const CsvLayoutOptions whitespace{FieldSeparator::whitespace(), 0};
    const struct {
        const char* name;
        std::string input;
        CsvLayoutOptions layout;
        Records records;
        std::optional<std::string> problem = std::nullopt;
    } cases[] = {
        {"LF", "t,tw\n22,16\n", found, {{"t", "tw"}, {"22", "16"}}},
        {"CR LF", "t,tw\r\n22,16\r\n", found, {{"t", "tw"}, {"22", "16"}}},
        {"CR alone", "t,tw\r22,16\r", found, {{"t", "tw"}, {"22", "16"}}},
        {"CR, then CR LF: an ending and a blank line", "t,tw\r\r\n22,16", found, {{"t", "tw"}, {""}, {"22", "16"}}},
        {"no line ending at the end", "t,tw\n22,16", found, {{"t", "tw"}, {"22", "16"}}},
        {"a closing quote as the last byte", "t,tw\n22,\"16\"", found, {{"t", "tw"}, {"22", "16"}}},
        {"quoted delimiters, line breaks and doubled quotes", "t,tw\n\"2,2\",\"1\r\n6\"\"\"\n", found,
         {{"t", "tw"}, {"2,2", "1\r\n6\""}}},
        {"a stray quote inside a field is text", "t,tw\nx\"y,1\"\n", found, {{"t", "tw"}, {"x\"y", "1\""}}},
        {"text after a closing quote is kept", "t,tw\n\"2\"2,1\n", found, {{"t", "tw"}, {"22", "1"}}},
        {"semicolons found from the header", "t;tw\n22,5;16\n", found, {{"t", "tw"}, {"22,5", "16"}}},
        {"TABs found from the header", "t\ttw\n22\t16\n", found, {{"t", "tw"}, {"22", "16"}}},
        {"a quoted header name over two lines", "\"t\nx\",tw\n1,2\n", found, {{"t\nx", "tw"}, {"1", "2"}}},
        {"runs of spaces and TABs, quotes ordinary", "  t   tw \n 22 \t \"16\"\n", whitespace,
         {{"t", "tw"}, {"22", "\"16\""}}},
        {"a sep= line, in any case, is a line of its own", "SEP=;\nt;tw\n1;2\n", found,
         {{"SEP=;\n"}, {"t", "tw"}, {"1", "2"}}},
        {"a preamble line's quotes are its own", "\"Meter\n t,tw\n1,2\n", {std::nullopt, 1},
         {{"\"Meter\n"}, {" t", "tw"}, {"1", "2"}}},
        {"a quote open at the end", "t,tw\n22,16\n21,\"15\n20,14\n", found, {{"t", "tw"}, {"22", "16"}},
         "the quote opened on line 3 is not closed at the end of the input"},
        {"a quote open in a header without a line ending", "\"t\",\"tw\",\"", found, {},
         "the quote opened on line 1 is not closed at the end of the input"},
    };
    for (const auto& c : cases)
        for (const std::size_t piece : {c.input.size() + 1, std::size_t{1}}) {
            const Split got = split(c.input, c.layout, piece);
            EXPECT_EQ(got.records, c.records) << c.name << ", in pieces of " << piece;
            EXPECT_EQ(got.problem, c.problem) << c.name << ", in pieces of " << piece;
        }
}

} // namespace
} // namespace humidity::readings
