#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace unitbatch {

// Conversions between the engine's UTF-8 texts and the UTF-16 texts of the
// Windows API. Both are strict: a text that is not valid in its encoding
// (broken UTF-8, an unpaired surrogate) gives nothing rather than a text with
// replacement characters, which could name some other file.
std::optional<std::wstring> WideFromUtf8(std::string_view text);
std::optional<std::string> Utf8FromWide(std::wstring_view text);

}  // namespace unitbatch
