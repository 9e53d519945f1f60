// Dictionaries made by the courseware writer, opened over an in-memory file
// that fails the test on any read past the file's end and counts reads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "course/dictionary/dictionary.h"
#include "tests/ui/image_fixtures.h"
#include "tools/qelgen/dictionary_builder.h"

namespace vane::fixtures {

struct OpenedDictionary {
    Dictionary dictionary;
    MemoryFile* file = nullptr;  // owned by the dictionary's work object
    bool opened = false;         // the index was usable
};

// Loads the image (in the layout it was built in) and its index.
std::unique_ptr<OpenedDictionary> OpenDictionaryImage(const qelgen::Image& image, bool embedded,
                                                      bool hasEntries = true);

// Builds the dictionary or voice library in the plain layout and opens it.
std::unique_ptr<OpenedDictionary> OpenPlainDictionary(const qelgen::DictionaryPlan& plan,
                                                      std::uint8_t encoding = 3);

// A courseware plan in a layout and text encoding (2 = 8-bit, 3 = UTF-16).
qelgen::CoursewarePlan DictionaryCourseware(qelgen::Layout layout, std::uint8_t encoding = 3);

// Field entries of the given headwords, each defined by itself.
qelgen::DictionaryPlan WordsPlan(const std::vector<std::u16string>& headwords, std::size_t bucketSize);

}  // namespace vane::fixtures
