#include "units/line_edits.h"

#include <stdexcept>

namespace unitbatch {
namespace {
// A reused buffer larger than this is given back, so that one huge line does
// not stay allocated for the rest of the run.
constexpr std::size_t kKeptCapacity = 64 * 1024;

void GiveBackIfLarge(std::string& text) noexcept {
    if (text.capacity() > kKeptCapacity) std::string().swap(text);
}
}  // namespace

void LineEdits::Clear() noexcept {
    for (std::size_t i = 0; i < size_; ++i) GiveBackIfLarge(edits_[i].text);
    size_ = 0;
    GiveBackIfLarge(logLine_);
    typeSource_ = nullptr;
}

std::string_view LineEdits::LogLine(std::string_view typeLine,
                                    std::initializer_list<std::string_view> words) {
    std::size_t length = 0;
    for (const std::string_view word : words) length += word.size();
    if (holding_ && typeLine.data() == held_.data() + heldOffset_) {
        // Growing the buffer would move the held type line under its readers.
        const std::size_t end = heldOffset_ + typeLine.size();
        if (length > held_.capacity() - end) {
            throw std::logic_error("LineEdits::LogLine: the words do not fit behind the type line");
        }
        held_.Truncate(end);
        for (const std::string_view word : words) held_.Append(word);
        return held_.View().substr(heldOffset_);
    }
    if (typeLine.data() != typeSource_ || typeLine.size() != typeSize_) {
        logLine_.reserve(typeLine.size() + length);
        logLine_.assign(typeLine);
        typeSource_ = typeLine.data();
        typeSize_ = typeLine.size();
    }
    logLine_.resize(typeSize_);
    for (const std::string_view word : words) logLine_.append(word);
    return logLine_;
}

std::string_view LineEdits::HoldTypeLine(std::size_t offset, std::size_t size) {
    held_.Truncate(offset + size);
    held_.Reserve(offset + size + kLogRoom);
    heldOffset_ = offset;
    holding_ = true;
    return held_.View().substr(offset);
}

void LineEdits::ReleaseTypeLine() noexcept {
    holding_ = false;
    held_.Clear(kKeptCapacity);
}

}  // namespace unitbatch
