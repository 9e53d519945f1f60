/*
 * Renders a Facts tree in two forms that walk the same structure. FactsJson writes one JSON object
 * per Facts, with lists as arrays of objects, recursing through JsonValue; FactsText writes one
 * line per fact and builds a dotted, indexed path as it recurses into lists. Numbers and flags are
 * written by JsonValue in both forms, so the two outputs show them alike. TextList wraps plain
 * texts in the list shape both forms print.
 */
#include "apps/qelinspect/facts.h"

#include "apps/qelinspect/text_output.h"

namespace vane {
namespace {

// A text on one line: backslashes doubled, so that the escapes of control
// characters that follow stay unambiguous.
std::string OneLine(std::u16string_view text) {
    // Doubling first lets a reader tell a literal backslash followed by n, written as two
    // backslashes and n, from an escaped newline, written as one backslash and n.
    std::u16string doubled;
    for (const char16_t c : text) {
        doubled += c;
        if (c == u'\\') doubled += c;
    }
    return PrintableText(doubled);
}

std::string JsonValue(const FactValue& value) {
    // The alternatives are tried as number, flag, then text, so std::get for the list is reached
    // only for the last remaining alternative.
    if (const auto* number = std::get_if<std::uint64_t>(&value)) return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "true" : "false";
    if (const auto* text = std::get_if<std::u16string>(&value)) return JsonString(*text);
    std::string out = "[";
    const auto& list = std::get<std::vector<Facts>>(value);
    // A comma goes before every element but the first; an empty list prints [].
    for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + FactsJson(list[i]);
    return out + "]";
}

}  // namespace

std::string FactsJson(const Facts& facts) {
    std::string out = "{";
    for (std::size_t i = 0; i < facts.facts.size(); ++i) {
        const Fact& fact = facts.facts[i];
        // Keys are written between quotes as they are, without escaping.
        out += (i ? ",\"" : "\"") + fact.key + "\":" + JsonValue(fact.value);
    }
    return out + "}";
}

std::string FactsText(const Facts& facts, const std::string& path) {
    std::string out;
    for (const Fact& fact : facts.facts) {
        // A nested key gets its parent's path: key headword in entry 2 of list words, under path
        // content, becomes content.words[2].headword.
        const std::string key = path.empty() ? fact.key : path + "." + fact.key;
        if (const auto* list = std::get_if<std::vector<Facts>>(&fact.value)) {
            // A list prints its own line with its entry count, then each entry under its indexed
            // path; an empty list prints only the "0 entries" line.
            out += "  " + key + "  " + std::to_string(list->size()) + " entries\n";
            for (std::size_t i = 0; i < list->size(); ++i)
                out += FactsText((*list)[i], key + "[" + std::to_string(i) + "]");
        } else if (const auto* text = std::get_if<std::u16string>(&fact.value)) {
            out += "  " + key + "  " + OneLine(*text) + "\n";
        } else {
            // Numbers and flags reuse the JSON form, so a flag prints true or false and a number
            // in decimal.
            out += "  " + key + "  " + JsonValue(fact.value) + "\n";
        }
    }
    return out;
}

std::vector<Facts> TextList(const std::vector<std::u16string_view>& texts) {
    std::vector<Facts> list;
    for (const std::u16string_view text : texts) {
        Facts item;
        item.Add("text", text);
        list.push_back(std::move(item));
    }
    return list;
}

}  // namespace vane
