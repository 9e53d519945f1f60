// The course index qelkj.dat. Whatever the bytes, what the reader takes is
// in range and fits the library block; a valid index has whole series; and
// it reads back the same after the player writes it out again, also with a
// record marked deleted in place.
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "fuzz/fuzz_device.h"
#include "library/course_index.h"
#include "library/course_library.h"

namespace {

using vane::CourseEntry;
using vane::CourseIndexError;
using vane::CourseLibrary;
using vane::fuzz::Fail;

void CheckEntries(const CourseLibrary& library) {
    for (const CourseEntry& entry : library.Entries()) {
        if (entry.type == 0 || entry.type > 7) Fail("an entry of no course type was taken");
        if (entry.titleLength == 0 || entry.titleLength > 40) Fail("a title length out of range");
        if (entry.ref.length == 0 || entry.ref.length > vane::kMaxLibraryPath)
            Fail("a path length out of range");
        if ((entry.seriesPrefixLength != 0) != entry.InSeries() ||
            entry.seriesPrefixLength >= entry.titleLength)
            Fail("a series prefix that does not fit its title");
    }
}

// Each series: at least two members, numbered 0, 1, ... in library order.
void CheckSeries(const CourseLibrary& library) {
    std::map<std::uint16_t, std::uint16_t> next;
    for (const CourseEntry& entry : library.Entries()) {
        if (!entry.InSeries()) continue;
        if (entry.seriesIndex != next[entry.seriesId]++) Fail("a series numbered out of order");
    }
    for (const auto& [id, members] : next)
        if (members < 2) Fail("a lone series member kept its series");
}

bool SameEntries(const CourseLibrary& a, const CourseLibrary& b) {
    if (a.count != b.count) return false;
    for (std::size_t i = 0; i < a.count; ++i) {
        const CourseEntry& x = a.entries[i];
        const CourseEntry& y = b.entries[i];
        if (x.type != y.type || x.Title() != y.Title() || x.ref.Path() != y.ref.Path() ||
            x.courseId != y.courseId || x.seriesId != y.seriesId ||
            x.seriesIndex != y.seriesIndex || x.seriesPrefixLength != y.seriesPrefixLength)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CourseLibrary library;
    static CourseLibrary again;
    const vane::CourseIndexVerdict verdict = vane::ParseCourseIndex({data, size}, library);
    CheckEntries(library);
    if (verdict.error != CourseIndexError::None) return 0;
    CheckSeries(library);
    // Records all marked deleted: nothing to write back (the player rescans).
    if (library.count == 0) return 0;

    std::vector<std::uint8_t> image = vane::CourseIndexImage(library);
    if (vane::ParseCourseIndex(image, again).error != CourseIndexError::None ||
        !SameEntries(library, again))
        Fail("an index does not read back as written");
    for (const CourseEntry& entry : again.Entries()) {
        if (entry.indexOffset >= image.size() || image[entry.indexOffset] != entry.type)
            Fail("an entry's offset is not its record");
    }
    // The delete mark: one byte in place, and the index stays valid.
    image[again.entries[data[0] % again.count].indexOffset] = 0;
    if (vane::ParseCourseIndex(image, again).error != CourseIndexError::None ||
        again.count + 1u != library.count)
        Fail("a record marked deleted spoils the index");
    CheckSeries(again);
    return 0;
}
