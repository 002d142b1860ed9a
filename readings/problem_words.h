#pragma once

#include "readings/records.h"

#include <string>

// A problem with the input in the command-line tool's English words, which
// the library writes too where it converts as the tool does: each front end
// that speaks otherwise words InputProblem itself.
namespace humidity::readings {

// What is wrong, naming the input, its lines and its columns.
std::string problemMessage(const InputProblem& problem);

// The same, then the tool's option that would mend it.
std::string problemText(const InputProblem& problem);

} // namespace humidity::readings
