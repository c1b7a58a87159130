#include "recipe/recipe_file.h"

#include <toml++/toml.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>

#include "recipe/rule_words.h"
#include "units/integer_text.h"
#include "units/text_ops.h"

namespace unitbatch {
namespace {

// Reads one rule's keys, each with the line it stands on for the messages.
class RuleReader {
  public:
    RuleReader(const std::string& fileName, ConversionSettings& rule)
        : fileName_(fileName), rule_(rule) {}

    void Read(const toml::table& table) {
        for (auto&& [key, node] : table) Key(std::string(key.str()), node);
    }

  private:
    [[noreturn]] void Fail(const toml::node& node, const std::string& key,
                           const std::string& message) const {
        throw RecipeError(Joined(
            {fileName_, ":", std::to_string(node.source().begin.line), ": ", key, ": ", message}));
    }

    bool Bool(const toml::node& node, const std::string& key) const {
        if (const auto value = node.value_exact<bool>()) return *value;
        Fail(node, key, "expected true or false");
    }

    std::int32_t Int(const toml::node& node, const std::string& key) const {
        const auto value = node.value_exact<std::int64_t>();
        if (!value) Fail(node, key, "expected an integer");
        if (*value < std::numeric_limits<std::int32_t>::min() ||
            *value > std::numeric_limits<std::int32_t>::max()) {
            Fail(node, key, std::to_string(*value) + " is outside the 32-bit range");
        }
        return static_cast<std::int32_t>(*value);
    }

    std::string String(const toml::node& node, const std::string& key) const {
        if (const auto value = node.value_exact<std::string>()) return *value;
        Fail(node, key, "expected a string");
    }

    std::vector<std::string> Strings(const toml::node& node, const std::string& key) const {
        const toml::array* array = node.as_array();
        if (array == nullptr) Fail(node, key, "expected an array of strings");
        std::vector<std::string> strings;
        for (const toml::node& item : *array) strings.push_back(String(item, key));
        return strings;
    }

    std::pair<std::int32_t, std::int32_t> Bounds(const toml::node& node,
                                                 const std::string& key) const {
        const toml::array* array = node.as_array();
        if (array == nullptr || array->size() != 2) {
            Fail(node, key, "expected an array of two integers [FROM, TO]");
        }
        return {Int(*array->get(0), key), Int(*array->get(1), key)};
    }

    template <typename Value>
    Value Word(const toml::node& node, const std::string& key,
               std::optional<Value> (*parse)(std::string_view) noexcept,
               const char* expected) const {
        const std::string word = String(node, key);
        if (const auto value = parse(word)) return *value;
        Fail(node, key, Joined({"unknown value '", word, "' (expected ", expected, ")"}));
    }

    void Key(const std::string& key, const toml::node& node) {
        ConversionSettings& r = rule_;
        std::string error;
        if (key == "characteristic") {
            if (!ApplyCharacteristic(String(node, key), r, error)) Fail(node, key, error);
        } else if (key == "use-filter") {
            r.useFilter = Bool(node, key);
        } else if (key == "match") {
            r.match = Word(node, key, ParseMatch, "any or all");
        } else if (key == "category-filter") {
            r.useCategoryFilter = Bool(node, key);
        } else if (key == "categories") {
            if (!ApplyCategories(Strings(node, key), r, error)) Fail(node, key, error);
        } else if (key == "faction-filter") {
            r.useFactionFilter = Bool(node, key);
        } else if (key == "factions") {
            r.factions = Strings(node, key);
        } else if (key == "morale-range") {
            r.useMoraleRange = true;
            std::tie(r.moraleFrom, r.moraleTo) = Bounds(node, key);
        } else if (key == "cost-range") {
            r.useCostRange = true;
            std::tie(r.costFrom, r.costTo) = Bounds(node, key);
        } else if (key == "turns-range") {
            r.useTurnsRange = true;
            std::tie(r.turnsFrom, r.turnsTo) = Bounds(node, key);
        } else if (key == "range") {
            r.statRanges.clear();
            for (const std::string& text : Strings(node, key)) {
                const auto range = ParseStatRange(text, error);
                if (!range) Fail(node, key, error);
                r.statRanges.push_back(*range);
            }
        } else if (key == "classes") {
            r.useClassFilter = true;
            r.classes = Strings(node, key);
        } else if (key == "attributes") {
            r.useAttributeFilter = true;
            r.attributes = Strings(node, key);
        } else if (key == "name") {
            r.useNameFilter = true;
            r.namePatterns = Strings(node, key);
            for (const std::string& pattern : r.namePatterns) {
                if (pattern.empty()) Fail(node, key, "a name pattern must not be empty");
            }
        } else if (key == "rebalance") {
            r.changeRebalancedStats = Bool(node, key);
        } else if (key == "mode") {
            r.changeMode = Word(node, key, ParseMode, "absolute, function or double");
        } else if (key == "absolute") {
            r.absoluteValue = Int(node, key);
        } else if (key == "function") {
            r.function = Word(node, key, ParseFunction, "multiply, divide, add or subtract");
        } else if (key == "whole") {
            r.wholePart = Int(node, key);
        } else if (key == "tenths") {
            r.tenths = Int(node, key);
        } else {
            Fail(node, key, "unknown key");
        }
    }

    const std::string& fileName_;
    ConversionSettings& rule_;
};

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            quoted += "\\u00";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 15];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string QuotedList(const std::vector<std::string>& items) {
    std::string list = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) list += ", ";
        list += Quoted(items[i]);
    }
    return list + "]";
}

std::string Bounds(std::int32_t from, std::int32_t to) {
    return Joined({"[", WriteInteger(from), ", ", WriteInteger(to), "]"});
}

}  // namespace

Recipe ReadRecipe(std::string_view text, const std::string& fileName) {
    toml::table document;
    try {
        document = toml::parse(text, fileName);
    } catch (const toml::parse_error& e) {
        throw RecipeError(Joined({fileName, ":", std::to_string(e.source().begin.line),
                                  ": not a TOML file: ", e.description()}));
    }
    Recipe recipe;
    const toml::node* rules = nullptr;
    for (auto&& [key, node] : document) {
        const std::string name(key.str());
        const std::string where =
            Joined({fileName, ":", std::to_string(node.source().begin.line), ": "});
        if (name == "keep-layout" || name == "clamp") {
            const auto value = node.value_exact<bool>();
            if (!value) throw RecipeError(where + name + ": expected true or false");
            (name == "clamp" ? recipe.clamp : recipe.keepLayout) = *value;
        } else if (name == "rule") {
            rules = &node;
        } else {
            throw RecipeError(where + name +
                              ": unknown key (expected keep-layout, clamp or [[rule]])");
        }
    }
    const toml::array* array = rules != nullptr ? rules->as_array() : nullptr;
    if (rules != nullptr && (array == nullptr || !array->is_array_of_tables())) {
        throw RecipeError(fileName + ":" + std::to_string(rules->source().begin.line) +
                          ": rule: expected [[rule]] tables");
    }
    if (array == nullptr || array->empty()) {
        throw RecipeError(fileName + ":1: rule: the recipe has no [[rule]]");
    }
    for (const toml::node& table : *array) {
        RuleReader(fileName, recipe.rules.emplace_back()).Read(*table.as_table());
    }
    return recipe;
}

std::string WriteRecipe(const Recipe& recipe) {
    const ConversionSettings defaults;
    std::string text;
    const auto line = [&text](std::string_view key, const std::string& value) {
        text.append(key).append(" = ").append(value).append("\n");
    };
    if (recipe.keepLayout) line("keep-layout", "true");
    if (recipe.clamp) line("clamp", "true");
    for (const ConversionSettings& r : recipe.rules) {
        if (!text.empty()) text += "\n";
        text += "[[rule]]\n";
        line("characteristic", Quoted(CharacteristicWord(r)));
        if (r.changeRebalancedStats) line("rebalance", "true");
        line("mode", Quoted(ModeWord(r.changeMode)));
        if (r.changeMode == ChangeMode::Absolute || r.absoluteValue != defaults.absoluteValue) {
            line("absolute", WriteInteger(r.absoluteValue));
        }
        if (r.changeMode == ChangeMode::Function || r.function != defaults.function ||
            r.wholePart != defaults.wholePart || r.tenths != defaults.tenths) {
            line("function", Quoted(FunctionWord(r.function)));
            line("whole", WriteInteger(r.wholePart));
            line("tenths", WriteInteger(r.tenths));
        }
        if (r.useFilter) line("use-filter", "true");
        if (r.match != defaults.match) line("match", Quoted(MatchWord(r.match)));
        if (r.useCategoryFilter) line("category-filter", "true");
        if (CategoryWords(r) != CategoryWords(defaults)) {
            line("categories", QuotedList(CategoryWords(r)));
        }
        if (r.useFactionFilter) line("faction-filter", "true");
        if (r.factions != defaults.factions) line("factions", QuotedList(r.factions));
        if (r.useMoraleRange) line("morale-range", Bounds(r.moraleFrom, r.moraleTo));
        if (r.useCostRange) line("cost-range", Bounds(r.costFrom, r.costTo));
        if (r.useTurnsRange) line("turns-range", Bounds(r.turnsFrom, r.turnsTo));
        if (r.useClassFilter) line("classes", QuotedList(r.classes));
        if (r.useAttributeFilter) line("attributes", QuotedList(r.attributes));
        if (r.useNameFilter) line("name", QuotedList(r.namePatterns));
        if (!r.statRanges.empty()) {
            std::vector<std::string> ranges;
            for (const StatRange& range : r.statRanges) ranges.push_back(StatRangeWord(range));
            line("range", QuotedList(ranges));
        }
    }
    return text;
}

}  // namespace unitbatch
