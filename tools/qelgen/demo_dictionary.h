// The demo library's dictionaries and voice library.
#pragma once

#include <string>
#include <vector>

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

struct DemoFile {
    std::string name;
    Bytes bytes;
};

// "dictionary.qel" (a few hundred words, field entries, 8-bit text),
// "thesaurus.qel" (word-list entries, UTF-16 keys) and "voices.qel" with its
// silent "voices.mp3" (the dictionary's base words).
std::vector<DemoFile> DemoDictionaryFiles();

}  // namespace vane::qelgen
