// An open dictionary or voice library: its work object, the index block read
// from its body, and the node array of its word trie. Dictionaries and voice
// libraries are opened read-only and never written.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "course/course_file.h"

namespace vane {

class FileSystem;

// The index block at body offset 0, as checked by LoadDictIndex.
struct DictIndex {
    std::uint32_t wordCount = 0;        // words are numbered 0 to wordCount - 1
    std::uint32_t firstLevelCount = 0;  // nodes of the first level, sorted by character
    std::uint32_t deeperCount = 0;      // the nodes behind them
    std::uint32_t nodesPerRead = 0;     // as stored, at least 1
    bool hasEntries = false;            // a dictionary; a voice library has times instead
    // Room for one node chunk, child list, leaf or entry: the work area less
    // what the handheld kept beside its index block.
    std::size_t bufferBytes = 0;
    std::uint64_t fileSize = 0;  // nothing is read beyond it

    std::uint64_t NodeCount() const { return std::uint64_t{firstLevelCount} + deeperCount; }
    // Nodes read at a time: as stored, but no more than the buffer holds.
    std::size_t ChunkNodes() const { return std::min<std::size_t>(nodesPerRead, bufferBytes / 8); }
};

struct Dictionary {
    std::unique_ptr<CourseFile> courseFile;
    DictIndex index;
};

// One 8-byte node of the trie.
struct DictNode {
    char16_t character = 0;     // 0: a leaf node
    std::uint16_t count = 0;    // nodes of its child list, or words of its leaf
    std::uint32_t offset = 0;   // base-relative: its child list or its leaf
    std::uint32_t position = 0; // its place in the node array
};

// A child list: count nodes from a place in the node array.
struct DictNodeList {
    std::uint32_t first = 0;
    std::uint16_t count = 0;
};

constexpr char16_t kLeafNode = 0;

// Reads and checks the index block of the loaded courseware: nodes per read
// of 0, a node array that reaches past the file, or a work area without room
// for a node make the index unusable (false).
bool LoadDictIndex(Dictionary& dictionary, bool hasEntries);

// Opens a dictionary (hasEntries) or a voice library read-only: the file must
// be a courseware of that type with a usable index. A work object already in
// dictionary is reused (only ever enlarged). On failure the file is closed.
bool OpenDictionary(FileSystem& files, std::u16string_view path, bool embedded, bool hasEntries,
                    Dictionary& dictionary, const BlockAllocator& allocate);

// The child list a node names; nullopt when it does not lie inside the node
// array on a node boundary, or is larger than the buffer holds.
std::optional<DictNodeList> ChildList(const DictIndex& index, const DictNode& node);

// Reads count bytes at a base-relative offset; false when they do not lie
// inside the file or cannot be read.
bool ReadDictBytes(Dictionary& dictionary, std::uint64_t offset, void* buffer, std::size_t count);
// Reads characters of course text at a base-relative offset, likewise.
bool ReadDictText(Dictionary& dictionary, std::uint64_t offset, std::u16string& text, std::size_t characters);

// Reads count nodes from a place in the node array; false on a short read or
// when they reach past the array.
bool ReadDictNodes(Dictionary& dictionary, std::uint64_t first, std::size_t count,
                   std::vector<DictNode>& nodes);

}  // namespace vane
