// What a dictionary or voice library holds, read through the dictionary
// readers.
#pragma once

#include <memory>
#include <optional>

#include "apps/qelinspect/facts.h"

namespace vane {

struct CourseFile;

// The index block, then every word in the order of its number with its entry
// (a dictionary) or its pronunciation range (a voice library); nullopt when
// the index is unusable or any word or entry cannot be read.
std::optional<Facts> DictionaryFacts(std::unique_ptr<CourseFile> courseFile, bool hasEntries);

}  // namespace vane
