#pragma once

#include <exception>

namespace unitbatch {

// Raised when a run stops because it was asked to (RunOptions::stopRequested),
// after it removed its temporary file. It is no ConversionError: nothing went
// wrong with the files, and the caller decides how the program ends.
class RunStopped : public std::exception {
  public:
    const char* what() const noexcept override { return "Run stopped"; }
};

}  // namespace unitbatch
