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

namespace humidity::cli {

namespace {

constexpr std::array<std::string_view, kMostCells> kColumnNames = {
    "E_dry_kPa", "E_wet_kPa", "depression_C", "e_kPa", "U_percent", "dew_point_C",
};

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
    char delimiter;
    std::string lineEnding;
    std::size_t columns;
    std::size_t dry, wet;
    std::optional<std::size_t> coefficient, pressure;
};

void processCsvBlock(Block& block, const Layout& layout, const CsvOptions& options)
{
    block.output.reserve(block.input.size() * 3);
    const PooledCommandCache cache;
    std::vector<std::string> fields;
    std::string_view rest = block.input;
    std::uint64_t line = block.firstLine;
    while (!rest.empty()) {
        const std::size_t taken = parseCsvRecord(rest, layout.delimiter, fields);
        const std::string_view record = rest.substr(0, taken);
        rest.remove_prefix(taken);
        if (record == "\n" || record == "\r\n" || record == "\r") { // a blank line stays one
            block.output += layout.lineEnding;
            ++line;
            continue;
        }
        // Without quotes or carriage returns a record's text is its fields
        // as they are written: copied as it came.
        std::string_view content = record;
        if (content.ends_with('\n'))
            content.remove_suffix(content.ends_with("\r\n") ? 2 : 1);
        if (!std::memchr(content.data(), '"', content.size()) && !std::memchr(content.data(), '\r', content.size())) {
            block.output += content;
        } else {
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (i > 0)
                    block.output += layout.delimiter;
                appendCsvField(block.output, fields[i], layout.delimiter);
            }
        }
        if (fields.size() != layout.columns) {
            block.diagnostics += "humidity-cli: line " + std::to_string(line) + ": expected " +
                                 std::to_string(layout.columns) + " fields, found " + std::to_string(fields.size()) +
                                 "\n";
            block.output.append(options.reading.cellCount(), layout.delimiter);
            block.allResults = false;
        } else {
            const ReadingTexts texts = {
                fields[layout.dry], fields[layout.wet],
                layout.coefficient ? std::string_view(fields[*layout.coefficient]) : options.coefficientValue,
                layout.pressure ? std::string_view(fields[*layout.pressure]) : options.pressureValue};
            CsvRowSink sink(block.output, layout.delimiter);
            if (!evaluateReading(texts, options.reading, sink, cache.get()))
                block.allResults = false;
        }
        block.output += layout.lineEnding;
        line += static_cast<std::uint64_t>(std::count(record.begin(), record.end(), '\n'));
    }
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
    CsvBoundaries boundaries(options.delimiter);
    TextEncoding encoding(options.encoding);
    RecordReader reader(inputFd, inputName, boundaries, options.longestRecord, &encoding);
    Block first;
    if (!reader.next(first)) {
        if (!reader.failed())
            writeAll(STDERR_FILENO, "humidity-cli: " + inputName + " has no header row\n");
        return Status::IoError;
    }

    std::vector<std::string> names;
    const char delimiter = boundaries.delimiter().value_or(
        detectDelimiter(std::string_view(first.input).substr(0, first.input.find('\n'))));
    const std::size_t headerSize = parseCsvRecord(first.input, delimiter, names);
    const std::string_view headerRecord = std::string_view(first.input).substr(0, headerSize);

    Layout layout{delimiter, headerRecord.ends_with("\r\n") ? "\r\n" : "\n", names.size(), 0, 0, {}, {}};
    std::string missing;
    auto column = [&](const std::string& name) -> std::size_t {
        const auto found = std::find_if(names.begin(), names.end(),
                                        [&](const std::string& header) { return trimmed(header) == trimmed(name); });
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
    if (!missing.empty()) {
        std::string message = "humidity-cli: no column " + missing + " in " + inputName + "; its columns are:";
        for (const std::string& name : names)
            message += " " + quotedName(name);
        writeAll(STDERR_FILENO, message + "\n");
        return Status::IoError;
    }

    std::string header;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            header += delimiter;
        appendCsvField(header, names[i], delimiter);
    }
    for (std::size_t i = 0; i < kMostCells - 1 + options.reading.dewPoint; ++i)
        (header += delimiter) += kColumnNames[i];
    if (options.reading.check)
        (header += delimiter) += kCheckColumn;
    header += layout.lineEnding;
    // Written back in the input's encoding, after its mark, so the
    // spreadsheet that saved it opens it.
    if (!writeAll(outputFd, encoding.byteOrderMark() + encoding.encode(header))) {
        reportError("write error");
        return Status::IoError;
    }

    first.firstLine += static_cast<std::uint64_t>(std::count(headerRecord.begin(), headerRecord.end(), '\n'));
    first.input.erase(0, headerSize);
    return streamBlocks(reader, outputFd,
                        [&layout, &options, &encoding](Block& block) {
                            processCsvBlock(block, layout, options);
                            if (!encoding.isUtf8())
                                block.output = encoding.encode(block.output);
                        },
                        std::move(first));
}

} // namespace humidity::cli
