// Runs humidity-cli csv's conversion on many small inputs, each four ways:
// from a file, from a pipe written at once, from a pipe written a byte at a
// time, and fed a byte at a time as the page feeds it. The four must give
// the same bytes, messages and status; the one outcome goes to a file for
// tests/csv_edges.py to judge against Python's csv.
//
// Usage: csv_edges_runner CASES OUTCOMES
// CASES holds each input as a 4-byte little-endian length and its bytes;
// OUTCOMES gets, for each, the status byte, then the length and bytes of
// the output and of the messages.

#include "cli/runs.h"
#include "readings/problem_words.h"
#include "readings/csv.h"

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

using namespace humidity::readings;
using humidity::readings::problemText;
using humidity::cli::runCsv;

namespace {

struct Outcome {
    int status;
    std::string output;
    std::string messages;
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::string contents(int fd)
{
    std::string text;
    lseek(fd, 0, SEEK_SET);
    char piece[4096];
    for (ssize_t got; (got = read(fd, piece, sizeof piece)) > 0;)
        text.append(piece, static_cast<std::size_t>(got));
    return text;
}

int memoryFile()
{
    return memfd_create("csv-edge", 0);
}

CsvOptions options()
{
    CsvOptions options;
    options.dryColumn = "t";
    options.moistureColumn = "tw";
    options.reading.decimalSeparator = U'.';
    options.settleValues(std::nullopt, std::nullopt);
    return options;
}

// runCsv reading inputFd, with its output and standard error caught.
Outcome run(int inputFd)
{
    const int output = memoryFile(), messages = memoryFile();
    const int standardError = dup(STDERR_FILENO);
    dup2(messages, STDERR_FILENO);
    const Status status = runCsv(inputFd, "standard input", output, options());
    dup2(standardError, STDERR_FILENO);
    close(standardError);
    Outcome outcome{static_cast<int>(status), contents(output), contents(messages)};
    close(output);
    close(messages);
    return outcome;
}

Outcome fromFile(const std::string& input)
{
    const int file = memoryFile();
    if (write(file, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        std::perror("write");
    lseek(file, 0, SEEK_SET);
    Outcome outcome = run(file);
    close(file);
    return outcome;
}

Outcome fromPipe(const std::string& input, std::size_t piece)
{
    int ends[2];
    if (pipe(ends) != 0)
        std::perror("pipe");
    std::thread writer([&] {
        for (std::size_t at = 0; at < input.size(); at += piece)
            if (write(ends[1], input.data() + at, std::min(piece, input.size() - at)) < 0)
                break; // the reader stopped early
        close(ends[1]);
    });
    Outcome outcome = run(ends[0]);
    close(ends[0]);
    writer.join();
    return outcome;
}

Outcome fedByteByByte(const std::string& input)
{
    CsvStream stream(options(), "standard input");
    std::string output, diagnostics;
    for (std::size_t at = 0; at <= input.size() && !stream.finished(); ++at)
        stream.feed(std::string_view(input).substr(at, 1), at == input.size(), output, diagnostics);
    std::string messages;
    for (std::size_t start = 0; start < diagnostics.size();) {
        const std::size_t end = diagnostics.find('\n', start) + 1;
        messages += "humidity-cli: " + diagnostics.substr(start, end - start);
        start = end;
    }
    if (stream.problem())
        messages += "humidity-cli: " + problemText(*stream.problem()) + "\n";
    return {static_cast<int>(stream.status()), output, messages};
}

void put(std::ofstream& out, const std::string& bytes)
{
    const auto length = static_cast<std::uint32_t>(bytes.size());
    const char size[4] = {static_cast<char>(length), static_cast<char>(length >> 8), static_cast<char>(length >> 16),
                          static_cast<char>(length >> 24)};
    out.write(size, 4);
    out << bytes;
}

std::string escaped(const std::string& text)
{
    std::string shown;
    for (const unsigned char c : text) {
        char code[8];
        std::snprintf(code, sizeof code, c >= 0x20 && c < 0x7F ? "%c" : "\\x%02X", c);
        shown += code;
    }
    return shown;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: csv_edges_runner CASES OUTCOMES\n");
        return 2;
    }
    // A pipe's writer finds the reader gone when a fault stops the run.
    std::signal(SIGPIPE, SIG_IGN);
    std::ifstream in(argv[1], std::ios::binary);
    const std::string cases{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream out(argv[2], std::ios::binary);
    int disagreements = 0;
    for (std::size_t at = 0; at + 4 <= cases.size();) {
        const auto* size = reinterpret_cast<const unsigned char*>(cases.data() + at);
        const std::size_t length = size[0] | size[1] << 8 | size[2] << 16 | std::size_t{size[3]} << 24;
        const std::string input = cases.substr(at + 4, length);
        at += 4 + length;
        const Outcome file = fromFile(input);
        const struct {
            const char* how;
            Outcome outcome;
        } others[] = {{"a pipe", fromPipe(input, input.size() + 1)},
                      {"a pipe written a byte at a time", fromPipe(input, 1)},
                      {"fed a byte at a time", fedByteByByte(input)}};
        for (const auto& other : others) {
            if (other.outcome == file)
                continue;
            if (++disagreements <= 20)
                std::fprintf(stderr, "%s from %s: status %d, output \"%s\", messages \"%s\"; from a file: %d, \"%s\", \"%s\"\n",
                             escaped(input).c_str(), other.how, other.outcome.status, escaped(other.outcome.output).c_str(),
                             escaped(other.outcome.messages).c_str(), file.status, escaped(file.output).c_str(),
                             escaped(file.messages).c_str());
        }
        out.put(static_cast<char>(file.status));
        put(out, file.output);
        put(out, file.messages);
    }
    if (disagreements > 0)
        std::fprintf(stderr, "%d runs differ from the file's\n", disagreements);
    return disagreements > 0;
}
