#pragma once

#include <atomic>

namespace unitbatch {

// How a run treats its output, apart from what the conversion does to it.
struct RunOptions {
    // Sync the output file and its folder, so that a completed output
    // survives a power loss. Skipping it keeps every other guarantee.
    bool syncOutput = true;
    // When set (for example by a signal handler), the run stops at the next
    // line, removes its temporary file and raises RunStopped.
    const std::atomic<bool>* stopRequested = nullptr;
};

}  // namespace unitbatch
