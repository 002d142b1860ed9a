#pragma once

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace humidity::readings {

class TextEncoding;

enum class Status { AllResults = 0, SomeNotResults = 1, IoError = 2 };

// A run of complete input records and what became of them.
struct Block {
    std::string input;
    std::uint64_t firstLine = 1; // line number of the first record
    std::string output;
    std::string diagnostics;
    bool allResults = true;
};

// Where an input format's records end.
class RecordBoundaries {
public:
    virtual ~RecordBoundaries() = default;
    // The length of the complete records at the start of buffer (0 when
    // there are none yet). The bytes before `scanned` were offered before
    // and ended no record, so only the rest needs looking at.
    virtual std::size_t completeRecords(std::string_view buffer, std::size_t scanned) = 0;
    // Why the record the buffer ends inside has not ended, where the format
    // can tell (an open quote); empty otherwise.
    virtual std::string unfinishedRecord() const { return {}; }
    // The lines complete records hold, for the line numbers of messages.
    virtual std::uint64_t lineEndings(std::string_view records) const
    {
        return static_cast<std::uint64_t>(std::count(records.begin(), records.end(), '\n'));
    }
};

// The longest record read unless the user sets another limit: a record that
// has not ended by then is a fault of the input (an unclosed quote, a file
// that is not text), and holding the rest of the input would exhaust memory.
inline constexpr std::size_t kDefaultLongestRecord = std::size_t{16} << 20;

// Records that are lines.
class LineBoundaries final : public RecordBoundaries {
public:
    std::size_t completeRecords(std::string_view buffer, std::size_t scanned) override;
};

// Shows how far through a regular file the run is, on standard error when
// that is a terminal the results are not written to; silent otherwise.
class Progress {
public:
    explicit Progress(int inputFd);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    void advance(std::size_t bytes);
    // Takes the bar off its line, so a diagnostic can be written there; the
    // next advance draws it again.
    void clear();

private:
    std::uint64_t total_ = 0;
    std::uint64_t done_ = 0;
    int shown_ = -1;
};

// Reads an input in blocks of complete records; a last record without its
// line ending counts as complete at the end of the input.
class RecordReader {
public:
    // A record longer than longestRecord bytes ends the reading with an
    // error that names the line it starts on.
    // With an encoding, the input is turned into UTF-8 as it is read, and
    // bytes that are not text in it end the reading with an error.
    RecordReader(int fd, std::string name, RecordBoundaries& boundaries,
                 std::size_t longestRecord = kDefaultLongestRecord, TextEncoding* encoding = nullptr);
    // False at the end of the input, or after a read error (reported on
    // standard error; failed() tells).
    bool next(Block& block);
    bool failed() const { return failed_; }
    // Whether more input can be read at once (false for a pipe whose writer
    // is waiting for answers).
    bool inputWaiting() const;
    Progress& progress() { return progress_; }

private:
    // Reports why the input cannot be read on, with its name; false.
    bool stop(const std::string& why);

    int fd_;
    std::string name_;
    RecordBoundaries& boundaries_;
    std::size_t longestRecord_;
    TextEncoding* encoding_;
    Progress progress_;
    std::string raw_; // as read, before turning into UTF-8
    std::string buffer_;
    std::size_t scanned_ = 0;
    std::uint64_t nextLine_ = 1;
    std::string notText_; // why the input stopped being text, once it has
    bool ended_ = false;
    bool failed_ = false;
};

using ProcessBlock = std::function<void(Block&)>;

// Processes blocks on every core, writing each block's output (and its
// diagnostics, to standard error) in input order as soon as it is ready.
// Memory stays bounded by a few blocks however long the input. `first`, when
// given, is processed before the blocks the reader brings.
Status streamBlocks(RecordReader& reader, int outputFd, const ProcessBlock& process, std::optional<Block> first = {});

// Writes everything or reports why not; false after an error.
bool writeAll(int fd, std::string_view data);
// Reports a failed system call on standard error, with the reason.
void reportError(std::string_view what, int error = errno);

} // namespace humidity::readings
