// The order of courseware titles in the library: numbers written in a title,
// in digits or in Chinese numerals, compare by their value, so that the
// volumes of a series are listed 1, 2, ... 10 and 第一册, 第二册, 第三册.
#pragma once

#include <compare>
#include <string_view>

namespace vane {

// Compares two titles token by token. A token is a run of digits (ASCII or
// full-width), a run of Chinese numerals that reads as a number, or any
// other single code unit. Numbers come before other tokens and compare by
// value; at an equal value a digit run comes before a numeral run, then the
// shorter run first. Other tokens compare by code unit; a title that is the
// start of the other comes first. Equivalent titles may still differ (１ and 1).
std::weak_ordering CompareCourseTitles(std::u16string_view a, std::u16string_view b);

}  // namespace vane
