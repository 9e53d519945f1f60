#include "library/course_library.h"

#include <algorithm>
#include <new>
#include <utility>

#include "base/file_io.h"
#include "core/app_context.h"
#include "core/message_box.h"
#include "core/message_table.h"
#include "library/course_index.h"
#include "library/storage_roots.h"
#include "library/title_order.h"
#include "platform/host.h"

namespace vane {
namespace {

using namespace library_block;

// An entry goes in when more than kMinSpare bytes remain between its end
// and the pointer slot it takes at the block's end.
bool FitsBlock(const CourseLibrary& library, std::size_t bytes) {
    if (library.count == library.entries.size()) return false;
    const std::size_t slot = kBytes - kPointerSlot * (library.count + 1u);
    const std::size_t end = library.nextFree + bytes;
    return end < slot && slot - end > kMinSpare;
}

bool Listed(const CourseLibrary& library, std::u16string_view path) {
    return std::ranges::any_of(library.Entries(),
                               [path](const CourseEntry& entry) { return entry.ref.Path() == path; });
}

// The position of the first '-' in the title; 0 for none (or a title that
// begins with one).
std::uint8_t SeriesPrefixOf(const CourseEntry& entry) {
    const std::size_t dash = entry.Title().find(u'-');
    return dash == std::u16string_view::npos ? 0 : static_cast<std::uint8_t>(dash);
}

bool SameSeriesName(const CourseEntry& head, const CourseEntry& other) {
    return other.type == head.type && other.seriesPrefixLength == head.seriesPrefixLength &&
           other.SeriesName() == head.SeriesName();
}

}  // namespace

void CourseLibraryDeleter::operator()(CourseLibrary* library) const {
    library->~CourseLibrary();
    delete[] reinterpret_cast<std::byte*>(library);
}

CourseLibraryPtr MakeCourseLibrary(Host& host) {
    std::unique_ptr<std::byte[]> block = host.AllocateBlock(sizeof(CourseLibrary));
    if (!block) return nullptr;
    return CourseLibraryPtr(new (block.release()) CourseLibrary);
}

CourseLibraryPtr LoadCourseLibrary(AppContext& ctx) {
    CourseLibraryPtr library = MakeCourseLibrary(*ctx.host);
    if (!library) {
        ShowMessage(ctx, MessageText(ctx.settings, msg::kOutOfMemory), kMessageWarning);
        return nullptr;
    }
    LoadCourseIndex(ctx, *library);
    if (library->count != 0) {
        library->generation = ctx.courseIndexGeneration;
        return library;
    }
    // A scan supersedes every library before it.
    library->generation = ++ctx.courseIndexGeneration;
    library->changed = true;
    {
        const ScopedWaitCursor wait(*ctx.host);
        ScanCourseware(ctx, *library);
    }
    if (library->count == 0) {
        ShowMessage(ctx, MessageText(ctx.settings, msg::kNoCourseware), kMessageWarning);
        return nullptr;
    }
    SortCourseLibrary(*library);
    GroupCourseSeries(*library);
    return library;
}

void FreeCourseLibrary(AppContext& ctx, CourseLibraryPtr library) {
    if (!library || !library->changed || !ctx.courseIndexFile ||
        library->generation != ctx.courseIndexGeneration) {
        return;
    }
    const ScopedWaitCursor wait(*ctx.host);
    SaveCourseIndex(ctx, *library);
}

void ScanCourseware(AppContext& ctx, CourseLibrary& library) {
    FileSystem& files = ctx.host->Files();
    // Every root is searched; a full library ends only the folder at hand.
    EnumerateStorageRoots(files, [&](std::u16string_view root, int) {
        FindFilesRecursive(files, root, u"*.qel", true, [&](std::u16string_view path) {
            return AddCourseFile(files, library, path) == 0 ? 1 : 0;
        });
        return 0;
    });
}

int AddCourseFile(FileSystem& files, CourseLibrary& library, std::u16string_view path) {
    // A longer path could be listed but never opened.
    if (path.size() > kMaxLibraryPath || Listed(library, path)) return 1;
    // Read beside a writer: the courseware open right now is listed too.
    const FileHandle file = files.Open(path, OpenMode::ReadBesideWriter);
    if (!file) return 1;
    std::uint8_t anyType = 0;
    CourseHeader header;
    std::uint64_t base = 0;
    if (ValidateCourseHeader(*file, false, anyType, header, base) != kHeaderValid) return 1;
    // Only a file found to be courseware is changed.
    files.ClearReadOnly(path);

    const std::size_t bytes = CourseEntryBytes(header.titleLength, path.size());
    if (!FitsBlock(library, bytes)) {
        library.overflow = true;
        return 0;
    }
    CourseEntry& entry = library.entries[library.count];
    entry = CourseEntry{};
    entry.type = header.courseType;
    entry.titleLength = header.titleLength;
    entry.courseId = header.courseId;
    std::ranges::copy(header.Title(), entry.title.begin());
    MakeCourseRef(path, kCourseRefSlot, entry.ref);
    library.nextFree += bytes;
    ++library.count;
    return 1;
}

void SortCourseLibrary(CourseLibrary& library) {
    // Whole titles with their numbers by value, so that the members of a
    // series come in the order of their numbers; the path breaks ties, so a
    // rescan lists the same files in the same order whatever order the
    // folders gave them in.
    std::ranges::stable_sort(library.Entries(), [](const CourseEntry& a, const CourseEntry& b) {
        if (a.type != b.type) return a.type < b.type;
        if (const auto order = CompareCourseTitles(a.Title(), b.Title()); order != 0) return order < 0;
        return a.ref.Path() < b.ref.Path();
    });
}

void GroupCourseSeries(CourseLibrary& library) {
    const std::span<CourseEntry> entries = library.Entries();
    bool anyPrefix = false;
    for (CourseEntry& entry : entries) {
        entry.seriesPrefixLength = SeriesPrefixOf(entry);
        anyPrefix = anyPrefix || entry.seriesPrefixLength != 0;
    }
    if (!anyPrefix) return;
    std::uint16_t nextSeries = 1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CourseEntry& head = entries[i];
        if (head.seriesPrefixLength == 0 || head.InSeries()) continue;
        std::uint16_t members = 0;
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            CourseEntry& other = entries[j];
            if (other.InSeries() || !SameSeriesName(head, other)) continue;
            other.seriesId = nextSeries;
            other.seriesIndex = ++members;
        }
        if (members == 0) {
            head.seriesPrefixLength = 0;
            continue;
        }
        head.seriesId = nextSeries++;
        head.seriesIndex = 0;
    }
}

std::size_t RenumberCourseSeries(CourseLibrary& library, std::uint16_t seriesId) {
    std::uint16_t next = 0;
    for (CourseEntry& entry : library.Entries()) {
        if (!entry.Deleted() && entry.seriesId == seriesId) entry.seriesIndex = next++;
    }
    return next;
}

}  // namespace vane
