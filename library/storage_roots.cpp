/*
 * Lists the folders searched for courseware, each with a level, and hands them to a callback that
 * can stop the walk. Each storage card gives its first existing candidate folder, and main memory
 * comes last. GetFirstStorageRoot stops at the first root of level 1 or more, and
 * IsOutsideStorageRoots stops at a root that begins the path. Every call asks the file system
 * again.
 */
#include "library/storage_roots.h"

#include "base/text_convert.h"
#include "platform/files.h"

namespace vane {
namespace {

constexpr std::u16string_view kMyDocuments = u"\\My Documents";
constexpr std::u16string_view kStorageMyDocuments = u"\\Storage\\My Documents";
constexpr std::u16string_view kCoursewareFolder = u"\\Verbanta";

struct LevelledFolder {
    std::u16string path;
    int level = 0;
};

// The deepest candidate is tried first. A card with none of them gives its bare root at level 0.
LevelledFolder CardRoot(FileSystem& files, const std::u16string& card) {
    for (LevelledFolder candidate :
         {LevelledFolder{card + std::u16string(kMyDocuments) + std::u16string(kCoursewareFolder), 3},
          LevelledFolder{card + std::u16string(kCoursewareFolder), 2},
          LevelledFolder{card + std::u16string(kMyDocuments), 1}}) {
        if (files.IsFolder(candidate.path)) return candidate;
    }
    return {card, 0};
}

std::optional<LevelledFolder> MainMemoryRoot(FileSystem& files) {
    // When neither folder exists, no main-memory root is offered.
    const std::u16string memory(files.IsFolder(kMyDocuments) ? kMyDocuments : kStorageMyDocuments);
    const std::u16string courseware = memory + std::u16string(kCoursewareFolder);
    if (files.IsFolder(courseware)) return LevelledFolder{courseware, 3};
    if (files.IsFolder(memory)) return LevelledFolder{memory, 1};
    return std::nullopt;
}

}  // namespace

int EnumerateStorageRoots(FileSystem& files, const StorageRootCallback& callback) {
    for (std::u16string card : files.StorageCards()) {
        if (card.empty()) continue;
        // A card named "Storage Card" becomes "\Storage Card", so the joined paths stay absolute.
        if (card.front() != u'\\') card.insert(card.begin(), u'\\');
        const LevelledFolder root = CardRoot(files, card);
        if (callback(root.path, root.level) != 0) return 1;
    }
    const std::optional<LevelledFolder> memory = MainMemoryRoot(files);
    return memory ? callback(memory->path, memory->level) : 0;
}

std::optional<std::u16string> GetFirstStorageRoot(FileSystem& files) {
    std::optional<std::u16string> folder;
    EnumerateStorageRoots(files, [&](std::u16string_view root, int level) {
        // Bare card roots are skipped.
        if (level < 1) return 0;
        folder = std::u16string(root) + u'\\';
        return 1;
    });
    return folder;
}

bool IsOutsideStorageRoots(FileSystem& files, std::u16string_view path) {
    return EnumerateStorageRoots(files, [path](std::u16string_view root, int) {
               // The backslash test keeps "\My DocumentsX\a" outside "\My Documents", and the root
               // itself never counts as inside.
               return root.size() < path.size() && path[root.size()] == u'\\' &&
                      EqualIgnoringAsciiCase(path.substr(0, root.size()), root);
           }) == 0;
}

}  // namespace vane
