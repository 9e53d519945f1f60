/*
 * Reads a course index through ParseCourseIndex into a CourseLibrary, keeps the verdict and copies
 * the entries the library took, then prints them. TextOf maps each index error to a JSON key and a
 * sentence, so both output forms use the same names. A refused index still lists the entries taken
 * before its refused record.
 */
#include "apps/qelinspect/inspect_index.h"

#include <memory>

#include "apps/qelinspect/inspect.h"
#include "apps/qelinspect/text_output.h"

namespace vane {
namespace {

struct VerdictText {
    const char* key;
    const char* meaning;
};

VerdictText TextOf(CourseIndexError error) {
    switch (error) {
    case CourseIndexError::None: return {"valid", "valid"};
    case CourseIndexError::Empty: return {"empty", "no records (invalidated)"};
    case CourseIndexError::Truncated: return {"truncated", "a record runs past the end of the file"};
    case CourseIndexError::TooLarge: return {"too_large", "the records do not fit the library block"};
    case CourseIndexError::BadSize: return {"bad_size", "a record smaller than its title and path need"};
    case CourseIndexError::BadType: return {"bad_type", "a course type above 7"};
    case CourseIndexError::BadTitle: return {"bad_title", "a title length out of 1-40, or no terminator"};
    case CourseIndexError::BadPath:
        return {"bad_path", "not a reference to a .qel path of 1-87 characters"};
    case CourseIndexError::BadSeries:
        return {"bad_series", "a series prefix that is not the title's part before a '-'"};
    }
    // Reached only for a value outside the named errors, giving empty key and meaning.
    return {"", ""};
}

std::string EntryJson(const CourseEntry& e) {
    return "{\"offset\":" + std::to_string(e.indexOffset) +
           ",\"course_type\":" + std::to_string(e.type) +
           ",\"course_id\":" + std::to_string(e.courseId) + ",\"title\":\"" +
           JsonEscaped(e.Title()) + "\",\"path\":\"" + JsonEscaped(e.ref.Path()) +
           "\",\"series_id\":" + std::to_string(e.seriesId) +
           ",\"series_index\":" + std::to_string(e.seriesIndex) +
           ",\"series_prefix\":" + std::to_string(e.seriesPrefixLength) + "}";
}

std::string EntryText(const CourseEntry& e) {
    std::string out = "  record at " + std::to_string(e.indexOffset) + ": type " +
                      std::to_string(e.type) + " (" + CourseTypeName(e.type) + "), course id " +
                      std::to_string(e.courseId);
    // The series number, member index and series name are printed only for an entry that InSeries
    // reports.
    if (e.InSeries()) {
        out += ", series " + std::to_string(e.seriesId) + " member " +
               std::to_string(e.seriesIndex) + " \"" + PrintableText(e.SeriesName()) + "\"";
    }
    out += "\n    title  " + PrintableText(e.Title()) + "\n";
    out += "    path   " + PrintableText(e.ref.Path()) + "\n";
    return out;
}

}  // namespace

IndexInspection InspectCourseIndex(std::span<const std::uint8_t> bytes, std::string path) {
    IndexInspection inspection;
    inspection.path = std::move(path);
    // The library is freed on return, so its entries are copied into the inspection before then.
    const auto library = std::make_unique<CourseLibrary>();
    inspection.verdict = ParseCourseIndex(bytes, *library);
    const std::span<const CourseEntry> entries = library->Entries();
    inspection.entries.assign(entries.begin(), entries.end());
    return inspection;
}

std::string FormatIndexJson(const IndexInspection& i) {
    const CourseIndexVerdict& v = i.verdict;
    std::string out = "{\"path\":\"" + JsonEscaped(std::string_view(i.path)) +
                      "\",\"verdict\":\"" + TextOf(v.error).key +
                      "\",\"records\":" + std::to_string(v.records) +
                      ",\"deleted\":" + std::to_string(v.deleted);
    // failed_record is written only for a refusal: a valid or empty index has no failed record.
    if (v.error != CourseIndexError::None && v.error != CourseIndexError::Empty)
        out += ",\"failed_record\":" + std::to_string(v.failedRecord);
    out += ",\"entries\":[";
    for (std::size_t k = 0; k < i.entries.size(); ++k) out += (k ? "," : "") + EntryJson(i.entries[k]);
    return out + "]}";
}

std::string FormatIndexText(const IndexInspection& i) {
    const CourseIndexVerdict& v = i.verdict;
    std::string out = i.path + ": course index, " + std::to_string(v.records) + " records";
    // The deleted count is mentioned only when nonzero.
    if (v.deleted != 0) out += " (" + std::to_string(v.deleted) + " marked deleted)";
    switch (v.error) {
    case CourseIndexError::None: out += ", valid\n"; break;
    // An empty index is reported with its meaning but no record number, as nothing was refused.
    case CourseIndexError::Empty: out += ", " + std::string(TextOf(v.error).meaning) + ": the player rescans\n"; break;
    default:
        out += ", refused at record " + std::to_string(v.failedRecord) + " (" +
               TextOf(v.error).meaning + "): the player rescans\n";
        break;
    }
    for (const CourseEntry& entry : i.entries) out += EntryText(entry);
    return out;
}

}  // namespace vane
