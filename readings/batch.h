#pragma once

#include "reading.h"
#include "stream.h"

#include <string>

namespace humidity::readings {

// Turns lines of four TAB-separated texts (dry bulb, wet bulb, coefficient,
// pressure; CRLF endings accepted) into lines of TAB-separated cells. A line
// without four fields gets empty cells and a diagnostic naming its number.
void processBatchBlock(Block& block, const ReadingOptions& options);

// Reads such lines from inputFd and writes the cells to outputFd, after a
// line of column names when header is set.
Status runBatch(int inputFd, const std::string& inputName, int outputFd, const ReadingOptions& options, bool header,
                std::size_t longestLine = kDefaultLongestRecord);

} // namespace humidity::readings
