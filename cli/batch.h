#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace humidity::cli {

// Turns complete input lines (each ending in "\n", CRLF accepted, except
// perhaps the last) into output lines of five TAB-separated cells. Lines that
// do not hold four fields get five empty cells and a diagnostic naming their
// line number, counted from firstLine.
struct BatchChunk {
    std::string input;
    std::uint64_t firstLine = 1;
    std::string output;
    std::string diagnostics;
    bool allResults = true;
};
void processChunk(BatchChunk& chunk, char32_t decimalSeparator);

enum class BatchStatus { AllResults = 0, SomeNotResults = 1, IoError = 2 };

// Streams readings from inputFd to outputFd, a block of lines at a time on
// every core, writing each block's lines in input order as soon as they are
// ready. Memory stays bounded by a few blocks however long the input.
BatchStatus runBatch(int inputFd, int outputFd, char32_t decimalSeparator, bool header,
                     std::string_view inputName);

} // namespace humidity::cli
