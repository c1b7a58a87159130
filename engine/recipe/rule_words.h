#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_settings.h"

namespace unitbatch {

// The words the companion's options and the recipe files give a rule's
// settings in, read and written the same way by both. Each reader returns
// none, or fills an error message, for a word it does not know.

std::optional<FilterMatch> ParseMatch(std::string_view word) noexcept;
std::string_view MatchWord(FilterMatch match) noexcept;

std::optional<ChangeMode> ParseMode(std::string_view word) noexcept;
std::string_view ModeWord(ChangeMode mode) noexcept;

std::optional<ChangeFunction> ParseFunction(std::string_view word) noexcept;
std::string_view FunctionWord(ChangeFunction function) noexcept;

// Sets the category switches to exactly the categories named (cavalry,
// infantry, siege, handler, ship, non_combatant); false, with `error` set,
// for another name.
bool ApplyCategories(const std::vector<std::string>& names, ConversionSettings& settings,
                     std::string& error);
// The categories whose switches are on, in that order.
std::vector<std::string> CategoryWords(const ConversionSettings& settings);

// The characteristic a stat name gives (see ParseStat); false, with `error`
// set, for a name that gives none.
bool ApplyCharacteristic(std::string_view name, ConversionSettings& settings, std::string& error);
// The name of the settings' characteristic: a catalogue name or
// "keyword:field".
std::string CharacteristicWord(const ConversionSettings& settings);

// A range over a field stat, "STAT:FROM,TO"; the seed's three have range
// settings of their own. None, with `error` set, for anything else.
std::optional<StatRange> ParseStatRange(std::string_view text, std::string& error);
std::string StatRangeWord(const StatRange& range);

}  // namespace unitbatch
