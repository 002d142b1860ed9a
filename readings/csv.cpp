#include "csv.h"

#include "text_encoding.h"
#include "platform/utf8.h"
#include "ui/commands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace humidity::readings {

namespace {

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Characters that show as nothing, or as a plain space, where a message is
// read: controls, byte-order marks, zero-width and bidirectional marks, the
// spaces that are not U+0020.
bool invisible(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0xA0) || c == 0xAD || c == 0x61C || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) ||
           c == 0x3000 || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// A column name as messages show it: in quotes, on one line, the characters
// that do not show written as escapes, and cut short where a stray quote has
// made it swallow much of the file.
std::string quotedName(std::string_view name)
{
    constexpr std::size_t kLongest = 60;
    std::size_t cut = std::min(name.size(), kLongest);
    while (cut < name.size() && cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut; // not inside a UTF-8 character
    std::string quoted = "\"";
    for (std::size_t at = 0; at < cut;) {
        char32_t c = 0;
        std::size_t length = decodeUtf8Character(name, at, c);
        if (length == 0) { // not text: as it is
            length = 1;
            quoted += name[at];
        } else if (c == '\n' || c == '\r' || c == '\t') {
            quoted += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
        } else if (invisible(c)) {
            char escape[12];
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
            quoted += escape;
        } else {
            quoted += name.substr(at, length);
        }
        at += length;
    }
    if (cut == name.size())
        return quoted + '"';
    return quoted + "…\" (" + std::to_string(name.size()) + " bytes)";
}

class CsvRowSink final : public CellSink {
public:
    CsvRowSink(std::string& out, char delimiter) : out_(out), delimiter_(delimiter) {}
    void cell(std::size_t, std::string_view text) override
    {
        out_ += delimiter_;
        appendCsvField(out_, text, delimiter_);
    }

private:
    std::string& out_;
    char delimiter_;
};

struct Layout {
    FieldSeparator separator;
    std::string lineEnding;
    std::size_t columns;
    std::size_t dry, wet;
    std::optional<std::size_t> coefficient, pressure, wetBulbSurface;
};

// A record's text without its line ending.
std::string_view withoutLineEnding(std::string_view record)
{
    while (!record.empty() && (record.back() == '\n' || record.back() == '\r'))
        record.remove_suffix(1);
    return record;
}

void appendFields(std::string& out, const std::vector<std::string>& fields, std::size_t count, char delimiter)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            out += delimiter;
        appendCsvField(out, fields[i], delimiter);
    }
}

void processCsvBlock(Block& block, const Layout& layout, const CsvOptions& options)
{
    block.output.reserve(block.input.size() * 3);
    const PooledCommandCache cache;
    const char delimiter = layout.separator.delimiter;
    std::vector<std::string> fields;
    std::string_view rest = block.input;
    std::uint64_t line = block.firstLine;
    while (!rest.empty()) {
        const std::size_t taken = parseCsvRecord(rest, layout.separator, fields);
        const std::string_view record = rest.substr(0, taken);
        rest.remove_prefix(taken);
        const std::string_view content = withoutLineEnding(record);
        // A blank line stays one, and so does a spreadsheet's empty row of
        // delimiters alone.
        if (std::all_of(fields.begin(), fields.end(), [](const std::string& field) { return field.empty(); })) {
            (block.output += content) += layout.lineEnding;
            line += lineEndingsIn(record);
            continue;
        }
        // Empty fields past the header's (a trailing delimiter, a
        // spreadsheet's padding) keep their places after the results.
        std::size_t used = fields.size();
        while (used > layout.columns && fields[used - 1].empty())
            --used;
        const std::size_t padding = used == layout.columns ? fields.size() - used : 0;
        // Without quotes or carriage returns a record's text is its fields
        // as they are written: copied as it came.
        if (layout.separator.whitespaceRuns ||
            (padding == 0 && !std::memchr(content.data(), '"', content.size()) &&
             !std::memchr(content.data(), '\r', content.size())))
            block.output += content;
        else
            appendFields(block.output, fields, fields.size() - padding, delimiter);
        if (used != layout.columns) {
            block.diagnostics += "humidity-cli: line " + std::to_string(line) + ": expected " +
                                 std::to_string(layout.columns) + " fields, found " + std::to_string(fields.size()) +
                                 "\n";
            block.output.append(options.reading.cellCount(), delimiter);
            block.allResults = false;
        } else {
            const ReadingTexts texts = {
                fields[layout.dry], fields[layout.wet],
                layout.coefficient ? std::string_view(fields[*layout.coefficient]) : options.coefficientValue,
                layout.pressure ? std::string_view(fields[*layout.pressure]) : options.pressureValue};
            CsvRowSink sink(block.output, delimiter);
            const std::string_view surface =
                layout.wetBulbSurface ? std::string_view(fields[*layout.wetBulbSurface]) : std::string_view();
            if (!evaluateReading(texts, options.reading, sink, cache.get(), surface))
                block.allResults = false;
            block.output.append(padding, delimiter);
        }
        block.output += layout.lineEnding;
        line += lineEndingsIn(record);
    }
}

// The records before the readings, taken one at a time from the blocks the
// reader brings, which hold whole records.
class InputHead {
public:
    InputHead(RecordReader& reader, Block first) : reader_(reader), text_(std::move(first.input)) {}

    // Whether any input is left, reading on where the block is used up.
    bool more()
    {
        while (at_ == text_.size()) {
            Block next;
            if (!reader_.next(next))
                return false;
            text_ = std::move(next.input);
            at_ = 0;
        }
        return true;
    }
    // The next `length` bytes of what peek() shows.
    std::string_view take(std::size_t length)
    {
        const std::string_view piece = peek().substr(0, length);
        at_ += piece.size();
        linesTaken_ += lineEndingsIn(piece);
        return piece;
    }
    std::string_view peek() const { return std::string_view(text_).substr(at_); }
    // What is left of the block, for the readings.
    Block rest()
    {
        Block block;
        block.input = text_.substr(at_);
        block.firstLine = 1 + linesTaken_;
        return block;
    }

private:
    RecordReader& reader_;
    std::string text_;
    std::size_t at_ = 0;
    std::uint64_t linesTaken_ = 0;
};

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

} // namespace

void appendCsvField(std::string& out, std::string_view field, char delimiter)
{
    const bool plain = std::none_of(field.begin(), field.end(), [delimiter](char c) {
        return c == delimiter || c == '"' || c == '\n' || c == '\r';
    });
    if (plain) {
        out += field;
        return;
    }
    out += '"';
    for (const char c : field) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

Status runCsv(int inputFd, const std::string& inputName, int outputFd, const CsvOptions& options)
{
    CsvBoundaries boundaries(options.layout);
    TextEncoding encoding(options.encoding);
    RecordReader reader(inputFd, inputName, boundaries, options.longestRecord, &encoding);
    const auto noHeader = [&reader, &inputName] {
        if (!reader.failed())
            writeAll(STDERR_FILENO, "humidity-cli: " + inputName + " has no header row\n");
        return Status::IoError;
    };
    Block first;
    if (!reader.next(first))
        return noHeader();
    InputHead head(reader, std::move(first));

    // The lines before the header and the header, as they came.
    std::string kept;
    for (std::uint64_t i = 0; i < options.layout.linesBeforeHeader + boundaries.hasSeparatorLine(); ++i) {
        if (!head.more())
            return noHeader();
        kept += head.take(*lineLength(head.peek(), true));
    }
    if (!head.more())
        return noHeader();
    const FieldSeparator separator = boundaries.separatorOf(head.peek());
    std::vector<std::string> names;
    const std::string_view headerRecord = head.take(parseCsvRecord(head.peek(), separator, names));

    Layout layout{separator, std::string(headerRecord.substr(withoutLineEnding(headerRecord).size())),
                  names.size(), 0, 0, {}, {}, {}};
    if (layout.lineEnding.empty())
        layout.lineEnding = "\n";
    std::string missing;
    auto column = [&](const std::string& name) -> std::size_t {
        auto found = std::find_if(names.begin(), names.end(),
                                  [&](const std::string& header) { return trimmed(header) == trimmed(name); });
        if (found == names.end()) {
            const auto sameLetters = [&](const std::string& header) {
                return lowerCase(trimmed(header)) == lowerCase(trimmed(name));
            };
            found = std::find_if(names.begin(), names.end(), sameLetters);
            if (found != names.end() && std::count_if(names.begin(), names.end(), sameLetters) > 1)
                found = names.end();
        }
        if (found == names.end())
            missing += (missing.empty() ? "" : ", ") + quotedName(name);
        return static_cast<std::size_t>(found - names.begin());
    };
    layout.dry = column(options.dryColumn);
    layout.wet = column(options.wetColumn);
    if (options.coefficientColumn)
        layout.coefficient = column(*options.coefficientColumn);
    if (options.pressureColumn)
        layout.pressure = column(*options.pressureColumn);
    if (options.wetBulbSurfaceColumn)
        layout.wetBulbSurface = column(*options.wetBulbSurfaceColumn);
    if (!missing.empty()) {
        std::string message = "humidity-cli: no column " + missing + " in " + inputName + "; its columns are:";
        for (const std::string& name : names)
            message += " " + quotedName(name);
        writeAll(STDERR_FILENO, message + "\n");
        return Status::IoError;
    }

    if (separator.whitespaceRuns)
        kept += withoutLineEnding(headerRecord);
    else
        appendFields(kept, names, names.size(), separator.delimiter);
    for (const ResultColumn& result : resultColumns(options.reading))
        (kept += separator.delimiter) += result.name;
    if (options.reading.check)
        (kept += separator.delimiter) += kCheckColumn;
    kept += layout.lineEnding;
    // A units row, a rule of dashes: as they came.
    std::vector<std::string> fields;
    for (std::uint64_t i = 0; i < options.linesAfterHeader && head.more(); ++i)
        kept += head.take(parseCsvRecord(head.peek(), separator, fields));
    // Written back in the input's encoding, after its mark, so the
    // spreadsheet that saved it opens it.
    if (!writeAll(outputFd, encoding.byteOrderMark() + encoding.encode(kept))) {
        reportError("write error");
        return Status::IoError;
    }

    return streamBlocks(reader, outputFd,
                        [&layout, &options, &encoding](Block& block) {
                            processCsvBlock(block, layout, options);
                            if (!encoding.isUtf8())
                                block.output = encoding.encode(block.output);
                        },
                        head.rest());
}

} // namespace humidity::readings
