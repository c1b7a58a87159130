#include "units/line_edits.h"

#include <stdexcept>
#include <utility>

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
    if (held_) return;
    GiveBackIfLarge(logLine_);
    typeSource_ = nullptr;
}

const std::string& LineEdits::LogLine(std::string_view typeLine,
                                      std::initializer_list<std::string_view> words) {
    std::size_t length = 0;
    for (const std::string_view word : words) length += word.size();
    if (typeLine.data() != typeSource_ || typeLine.size() != typeSize_) {
        if (held_) throw std::logic_error("LineEdits::LogLine: not the held type line");
        logLine_.reserve(typeLine.size() + length);
        logLine_.assign(typeLine);
        typeSource_ = typeLine.data();
        typeSize_ = typeLine.size();
    } else if (held_ && length > logLine_.capacity() - typeSize_) {
        // Growing the buffer would move the held type line under its readers.
        throw std::logic_error("LineEdits::LogLine: the words do not fit behind the type line");
    }
    logLine_.resize(typeSize_);
    for (const std::string_view word : words) logLine_.append(word);
    return logLine_;
}

std::string_view LineEdits::HoldTypeLine(std::string&& typeLine) {
    logLine_ = std::move(typeLine);
    typeSize_ = logLine_.size();
    logLine_.reserve(typeSize_ + kLogRoom);
    typeSource_ = logLine_.data();
    held_ = true;
    return {logLine_.data(), typeSize_};
}

void LineEdits::ReleaseTypeLine() noexcept {
    held_ = false;
    typeSource_ = nullptr;
    GiveBackIfLarge(logLine_);
}

}  // namespace unitbatch
