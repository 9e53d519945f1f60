/*
 * Opens a dictionary or voice library courseware and gives bounded access to its word trie.
 * OpenDictionary loads the work object and checks the course type. LoadDictIndex then reads the
 * 24-byte block after the 292-byte header into dictionary.index, together with the file size and
 * the node buffer room. ChildList, ReadDictNodes, ReadDictBytes and ReadDictText check against
 * those stored values, so the index must be loaded first.
 */
#include "course/dictionary/dictionary.h"

#include <array>

#include "base/file_io.h"
#include "base/little_endian.h"
#include "course/course_header.h"
#include "platform/files.h"

namespace vane {
namespace {

constexpr std::size_t kIndexBlockSize = 24;
constexpr std::size_t kNodeSize = 8;
// The node array follows the index block: base-relative 292 + 24.
constexpr std::uint64_t kNodeArrayOffset = kCourseHeaderSize + kIndexBlockSize;
// Beside the index block the handheld kept the has-entries flag, two working
// fields and the leaf and entry pointers before its shared buffer.
constexpr std::size_t kIndexFieldsSize = kIndexBlockSize + 20;

std::size_t BufferBytes(const CourseFile& courseFile) {
    const std::size_t work = courseFile.WorkArea().size();
    // A work area of 4096 bytes leaves 4052, room for 506 nodes; 44 bytes or fewer leave 0, which
    // makes LoadDictIndex fail.
    return work > kIndexFieldsSize ? work - kIndexFieldsSize : 0;
}

}  // namespace

bool LoadDictIndex(Dictionary& dictionary, bool hasEntries) {
    CourseFile* courseFile = dictionary.courseFile.get();
    // Cleared first so that a failed load leaves no stale counts or sizes.
    dictionary.index = {};
    if (!courseFile || !courseFile->file) return false;
    const std::optional<std::uint64_t> size = courseFile->file->Size();
    const std::uint64_t blockAt = courseFile->base + kCourseHeaderSize;
    std::array<std::uint8_t, kIndexBlockSize> block{};
    // The block sits at base + 292 and must lie wholly inside the file.
    if (!size || blockAt + kIndexBlockSize > *size ||
        !ReadAt(courseFile->file.get(), blockAt, block.data(), block.size())) {
        return false;
    }
    DictIndex index;
    index.wordCount = ReadLe32(block, 0);
    index.firstLevelCount = ReadLe32(block, 4);
    index.deeperCount = ReadLe32(block, 8);
    index.nodesPerRead = ReadLe32(block, 20);
    index.hasEntries = hasEntries;
    index.bufferBytes = BufferBytes(*courseFile);
    index.fileSize = *size;
    // Chunked reads of no node at a time would never end.
    if (index.ChunkNodes() == 0) return false;
    // With base 0 and 100 nodes the array ends at 316 + 800 = 1116, which the file size must
    // reach.
    if (blockAt + kIndexBlockSize + kNodeSize * index.NodeCount() > index.fileSize) return false;
    dictionary.index = index;
    return true;
}

bool OpenDictionary(FileSystem& files, std::u16string_view path, bool embedded, bool hasEntries,
                    Dictionary& dictionary, const BlockAllocator& allocate) {
    // The previous courseware is closed before its work object goes to LoadCourseFile again.
    if (dictionary.courseFile) CloseCourseFile(*dictionary.courseFile);
    dictionary.index = {};
    if (LoadCourseFile(files.Open(path, OpenMode::ReadExisting), embedded, dictionary.courseFile, allocate) !=
        kCourseLoaded) {
        return false;
    }
    // Type 3 for a dictionary, 7 for a voice library.
    const std::uint8_t type = hasEntries ? kDictionaryCourse : kVoiceLibrary;
    if (dictionary.courseFile->header.courseType == type && LoadDictIndex(dictionary, hasEntries)) return true;
    CloseCourseFile(*dictionary.courseFile);
    return false;
}

std::optional<DictNodeList> ChildList(const DictIndex& index, const DictNode& node) {
    // Offset 340 lies 24 bytes into the array, so the list starts at node 3; offset 341 is off a
    // node boundary.
    if (node.offset < kNodeArrayOffset || (node.offset - kNodeArrayOffset) % kNodeSize != 0)
        return std::nullopt;
    const std::uint64_t first = (node.offset - kNodeArrayOffset) / kNodeSize;
    // The whole list must fit inside the node buffer as well as inside the array.
    if (first + node.count > index.NodeCount() || kNodeSize * node.count > index.bufferBytes)
        return std::nullopt;
    return DictNodeList{static_cast<std::uint32_t>(first), node.count};
}

bool ReadDictBytes(Dictionary& dictionary, std::uint64_t offset, void* buffer, std::size_t count) {
    CourseFile& courseFile = *dictionary.courseFile;
    const std::uint64_t at = courseFile.base + offset;
    // Written as count <= size - at so that at + count cannot overflow.
    return at <= dictionary.index.fileSize && count <= dictionary.index.fileSize - at &&
           ReadAt(courseFile.file.get(), at, buffer, count);
}

bool ReadDictText(Dictionary& dictionary, std::uint64_t offset, std::u16string& text, std::size_t characters) {
    CourseFile& courseFile = *dictionary.courseFile;
    const std::uint64_t at = courseFile.base + offset;
    // UTF-16 text takes two bytes per character, 8-bit text one.
    const std::uint64_t bytes = IsWideCourseText(courseFile.header.encoding) ? 2 * characters : characters;
    text.assign(characters, u'\0');
    return at <= dictionary.index.fileSize && bytes <= dictionary.index.fileSize - at &&
           courseFile.file->Seek(at) && ReadCourseText(courseFile, text, characters) == characters;
}

bool ReadDictNodes(Dictionary& dictionary, std::uint64_t first, std::size_t count,
                   std::vector<DictNode>& nodes) {
    nodes.clear();
    const DictIndex& index = dictionary.index;
    if (first + count > index.NodeCount() || kNodeSize * count > index.bufferBytes) return false;
    std::vector<std::uint8_t> bytes(kNodeSize * count);
    // Node i of the array lies at base-relative 316 + 8 * i.
    if (!ReadDictBytes(dictionary, kNodeArrayOffset + kNodeSize * first, bytes.data(), bytes.size()))
        return false;
    nodes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::span<const std::uint8_t> node(bytes.data() + kNodeSize * i, kNodeSize);
        // Bytes 0 to 1 hold the character, 2 to 3 the count and 4 to 7 the offset; position
        // records where the node came from.
        nodes.push_back({static_cast<char16_t>(ReadLe16(node, 0)), ReadLe16(node, 2), ReadLe32(node, 4),
                         static_cast<std::uint32_t>(first + i)});
    }
    return true;
}

}  // namespace vane
