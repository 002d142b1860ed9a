#include "batch.h"

#include "reading.h"
#include "ui/texts.h"
#include "ui/commands.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace humidity::cli {

namespace {

constexpr std::size_t kReadSize = 1 << 20;
constexpr char kProgram[] = "humidity-cli: ";

class RowSink final : public CellSink {
public:
    explicit RowSink(std::string& out) : out_(out) {}
    void cell(std::size_t index, std::string_view text) override
    {
        if (index > 0)
            out_ += '\t';
        out_ += text;
    }

private:
    std::string& out_;
};

void processLine(std::string_view line, std::uint64_t lineNumber, char32_t separator, BatchChunk& chunk,
                 CommandCache& cache)
{
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    ReadingTexts texts;
    std::size_t fields = 0;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        if (fields < texts.size())
            texts[fields] = line.substr(start, tab - start);
        ++fields;
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    if (fields != texts.size()) {
        chunk.diagnostics += kProgram;
        chunk.diagnostics += "line " + std::to_string(lineNumber) + ": expected 4 TAB-separated fields, found " +
                             std::to_string(fields) + "\n";
        chunk.output.append(kCellCount - 1, '\t');
        chunk.output += '\n';
        chunk.allResults = false;
        return;
    }
    RowSink sink(chunk.output);
    if (!evaluateReading(texts, separator, sink, &cache))
        chunk.allResults = false;
    chunk.output += '\n';
}

bool writeAll(int fd, std::string_view data)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool inputWaiting(int fd)
{
    pollfd request{fd, POLLIN, 0};
    return ::poll(&request, 1, 0) != 0;
}

void reportError(const std::string& what)
{
    const std::string message = kProgram + what + ": " + std::strerror(errno) + "\n";
    writeAll(STDERR_FILENO, message);
}

} // namespace

void processChunk(BatchChunk& chunk, char32_t decimalSeparator)
{
    chunk.output.reserve(chunk.input.size() * 3);
    std::string_view rest = chunk.input;
    std::uint64_t lineNumber = chunk.firstLine;
    const auto cache = std::make_unique<CommandCache>();
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        processLine(rest.substr(0, end), lineNumber++, decimalSeparator, chunk, *cache);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
}

BatchStatus runBatch(int inputFd, int outputFd, char32_t decimalSeparator, bool header, std::string_view inputName)
{
    bool allResults = true;
    if (header) {
        std::string line;
        for (std::size_t i = 0; i < kCellCount; ++i)
            (line += texts::kResultNames[i]) += i + 1 < kCellCount ? '\t' : '\n';
        if (!writeAll(outputFd, line)) {
            reportError("write error");
            return BatchStatus::IoError;
        }
    }

    const std::size_t workers = std::max(1u, std::thread::hardware_concurrency());
    std::deque<std::future<BatchChunk>> pending;
    // Writes the oldest block; false after a write error.
    auto writeOldest = [&]() {
        BatchChunk chunk = pending.front().get();
        pending.pop_front();
        allResults = allResults && chunk.allResults;
        if (!chunk.diagnostics.empty())
            writeAll(STDERR_FILENO, chunk.diagnostics);
        return writeAll(outputFd, chunk.output);
    };
    auto submit = [&](std::string&& lines, std::uint64_t firstLine) {
        pending.push_back(std::async(std::launch::async, [lines = std::move(lines), firstLine, decimalSeparator] {
            BatchChunk chunk;
            chunk.input = std::move(lines);
            chunk.firstLine = firstLine;
            processChunk(chunk, decimalSeparator);
            return chunk;
        }));
    };

    std::string buffer;
    std::uint64_t nextLine = 1;
    bool ok = true;
    for (;;) {
        // An interactive writer waits for its answers before typing more.
        while (ok && !pending.empty() &&
               (pending.size() >= workers || !inputWaiting(inputFd) ||
                pending.front().wait_for(std::chrono::seconds(0)) == std::future_status::ready))
            ok = writeOldest();
        if (!ok)
            break;

        const std::size_t scanFrom = buffer.size();
        buffer.resize(scanFrom + kReadSize);
        const ssize_t got = ::read(inputFd, buffer.data() + scanFrom, kReadSize);
        if (got < 0) {
            if (errno == EINTR) {
                buffer.resize(scanFrom);
                continue;
            }
            reportError(std::string("cannot read ") + std::string(inputName));
            while (!pending.empty())
                pending.front().wait(), pending.pop_front();
            return BatchStatus::IoError;
        }
        buffer.resize(scanFrom + static_cast<std::size_t>(got));
        if (got == 0) {
            if (!buffer.empty())
                submit(std::move(buffer), nextLine); // a last line without newline
            break;
        }
        // Only the new bytes are searched, so a very long line costs linear time.
        const auto* newline = static_cast<const char*>(
            memrchr(buffer.data() + scanFrom, '\n', static_cast<std::size_t>(got)));
        if (newline == nullptr)
            continue;
        const std::size_t lastNewline = static_cast<std::size_t>(newline - buffer.data());
        std::string rest = buffer.substr(lastNewline + 1);
        buffer.resize(lastNewline + 1);
        const auto lines = static_cast<std::uint64_t>(std::count(buffer.begin(), buffer.end(), '\n'));
        submit(std::move(buffer), nextLine);
        nextLine += lines;
        buffer = std::move(rest);
    }
    while (ok && !pending.empty())
        ok = writeOldest();
    if (!ok) {
        reportError("write error");
        while (!pending.empty())
            pending.front().wait(), pending.pop_front();
        return BatchStatus::IoError;
    }
    return allResults ? BatchStatus::AllResults : BatchStatus::SomeNotResults;
}

} // namespace humidity::cli
