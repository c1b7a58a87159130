#pragma once

#include "lines/byte_stream.h"

namespace unitbatch {

// An output that keeps nothing: what a dry run writes to.
class DiscardingSink : public ByteSink {
  public:
    void Write(const char*, std::size_t) override {}
    void Sync() override {}
    void Close() override {}
    void Abort() noexcept override {}
};

}  // namespace unitbatch
