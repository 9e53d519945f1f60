// The demo library's dictionaries and voice library.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/qelgen/byte_writer.h"

namespace vane::qelgen {

struct DemoFile {
    std::string name;
    Bytes bytes;
};

// "dictionary.qel" (a few hundred words, field entries, 8-bit text) and
// "thesaurus.qel" (word-list entries, UTF-16 keys).
std::vector<DemoFile> DemoDictionaryFiles();
// "voices.qel" and "voices.mp3" in folder: the dictionary's base words
// spoken by espeak-ng (spoken set), or silent when it or lame is missing.
bool WriteDemoVoices(const std::filesystem::path& folder, bool& spoken);

}  // namespace vane::qelgen
