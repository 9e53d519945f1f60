// The facts a course type's content shows: named numbers, flags, texts and
// lists of nested facts, printed one fact per line or as JSON, so that the
// plain and the JSON output always hold the same facts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vane {

struct Facts;

using FactValue = std::variant<std::uint64_t, bool, std::u16string, std::vector<Facts>>;

struct Fact {
    std::string key;
    FactValue value;
};

struct Facts {
    std::vector<Fact> facts;

    void Add(std::string key, std::uint64_t value) { facts.push_back({std::move(key), value}); }
    void Add(std::string key, bool value) { facts.push_back({std::move(key), value}); }
    void Add(std::string key, std::u16string_view value) {
        facts.push_back({std::move(key), std::u16string(value)});
    }
    void Add(std::string key, std::vector<Facts> list) {
        facts.push_back({std::move(key), std::move(list)});
    }
};

// A list of texts, each as the fact "text".
std::vector<Facts> TextList(const std::vector<std::u16string_view>& texts);

// {"key":value,...}: numbers, true/false, strings (escaped as titles are),
// lists as arrays of objects.
std::string FactsJson(const Facts& facts);
// One line per fact, "  path  value", the path naming the list and index of
// nested facts (sentences[3].text); texts in UTF-8 with control characters
// written as \r, \n, \t or \uXXXX and backslashes doubled.
std::string FactsText(const Facts& facts, const std::string& path = {});

}  // namespace vane
