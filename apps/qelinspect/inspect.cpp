/*
 * Reads a courseware file for inspection and renders the result. InspectCourseware looks for an
 * embedded layout, validates the header, and only for a valid header calls ReadContent, which
 * loads the course through a read-only wrapper and picks the printer for its course type. The
 * Inspection it returns holds the header verdict, layout, base, header and optional content with
 * its refusal flag; FormatJson and FormatText render those fields, and InspectionSucceeded asks
 * for a valid header and content not refused.
 */
#include "apps/qelinspect/inspect.h"

#include <cstdio>

#include "apps/qelinspect/dictionary_printer.h"
#include "apps/qelinspect/drill_printer.h"
#include "apps/qelinspect/exam_printer.h"
#include "apps/qelinspect/listen_printer.h"
#include "apps/qelinspect/text_output.h"
#include "apps/qelinspect/text_printer.h"
#include "course/course_file.h"
#include "platform/files.h"

namespace vane {
const char* CourseTypeName(std::uint8_t type) {
    switch (type) {
    case kListeningCourse: return "listening and speaking";
    case kReadingCourse: return "reading";
    case kDictionaryCourse: return "dictionary";
    case kDrillCourse: return "word drill";
    case kSentenceCourse: return "sentences";
    case kExamCourse: return "exam";
    case kVoiceLibrary: return "voice library";
    default: return "unknown";
    }
}

namespace {

const char* ErrorMeaning(CourseHeaderError error) {
    switch (error) {
    case kHeaderUnreadable: return "cannot be read, no courseware base or a short header";
    case kHeaderOutOfRange: return "a header value out of range";
    case kHeaderBadRevision: return "header byte 1 above 16";
    case kHeaderBadEncoding: return "text encoding neither 8-bit nor UTF-16";
    // Any other code gets an empty meaning, leaving only its number in the text output.
    default: return "";
    }
}

constexpr std::string_view kContentRefused = "damaged course data";

// The courseware's file seen through the work object, which takes it over:
// reads only, so that inspecting never writes.
class ReadOnlyFile final : public File {
public:
    explicit ReadOnlyFile(File& file) : file_(file) {}
    std::size_t Read(void* buffer, std::size_t count) override { return file_.Read(buffer, count); }
    // Writes report zero bytes taken and Sync reports failure, so the readers' attempts to change
    // the file fail here instead of reaching the wrapped file, while reads, seeks and size pass
    // through.
    std::size_t Write(const void*, std::size_t) override { return 0; }
    bool Seek(std::uint64_t offset) override { return file_.Seek(offset); }
    std::optional<std::uint64_t> Size() override { return file_.Size(); }
    bool Sync() override { return false; }

private:
    // Only a reference is held: the caller's File must outlive this wrapper and the CourseFile
    // that takes it over.
    File& file_;
};

// The content of the course types that have a printer.
void ReadContent(File& file, Inspection& inspection) {
    std::unique_ptr<CourseFile> courseFile;
    // When the course cannot be loaded, content stays empty and contentRefused stays false, so a
    // load failure is not reported as refused content.
    if (LoadCourseFile(std::make_unique<ReadOnlyFile>(file), inspection.embedded, courseFile,
                       AllocateHeapBlock) != kCourseLoaded)
        return;
    std::optional<Facts> content;
    switch (inspection.header.courseType) {
    case kListeningCourse: content = ListenFacts(*courseFile); break;
    case kReadingCourse:
    case kSentenceCourse: content = TextFacts(*courseFile); break;
    // The dictionary and voice library printer takes the CourseFile over; the other printers
    // borrow it.
    case kDictionaryCourse: content = DictionaryFacts(std::move(courseFile), true); break;
    case kVoiceLibrary: content = DictionaryFacts(std::move(courseFile), false); break;
    case kDrillCourse: content = DrillFacts(*courseFile); break;
    case kExamCourse: content = ExamFacts(*courseFile); break;
    // A course type with no printer leaves content empty and contentRefused false.
    default: return;
    }
    // Refusal is recorded only for the types that have a printer, when that printer returned
    // nullopt.
    inspection.contentRefused = !content;
    inspection.content = std::move(content);
}

}  // namespace

Inspection InspectCourseware(File& file, std::string path) {
    Inspection inspection;
    inspection.path = std::move(path);
    // The search for an embedded base only decides the layout handed to validation, which sets the
    // header and the base.
    inspection.embedded = FindCourseBase(file, true).has_value();
    std::uint8_t anyType = 0;
    inspection.result = ValidateCourseHeader(file, inspection.embedded, anyType,
                                             inspection.header, inspection.base);
    if (inspection.result == kHeaderValid) ReadContent(file, inspection);
    return inspection;
}

std::string FormatJson(const Inspection& i) {
    std::string out = "{\"path\":\"" + JsonEscaped(i.path) + "\"";
    // For a refused header only path, the error code and, when set, in_use are written.
    if (i.result != kHeaderValid)
        return out + ",\"error\":" + std::to_string(i.result) + (i.inUse ? ",\"in_use\":true}" : "}");
    const CourseHeader& h = i.header;
    out += std::string(",\"layout\":\"") + (i.embedded ? "embedded" : "plain") + "\"";
    out += ",\"base\":" + std::to_string(i.base);
    out += ",\"course_type\":" + std::to_string(h.courseType);
    out += ",\"encoding\":" + std::to_string(h.encoding);
    out += ",\"title\":\"" + JsonEscaped(h.Title()) + "\"";
    out += ",\"course_id\":" + std::to_string(h.courseId);
    out += ",\"work_size\":" + std::to_string(h.workSize);
    out += ",\"font_id\":" + std::to_string(h.fontId);
    if (i.content) out += ",\"content\":" + FactsJson(*i.content);
    // Refused content is written as a null content with the fixed content_error text beside it.
    if (i.contentRefused)
        out += ",\"content\":null,\"content_error\":\"" + std::string(kContentRefused) + "\"";
    return out + "}";
}

std::string FormatText(const Inspection& i) {
    // In use is checked before the header verdict, because a file held open by another program
    // keeps its result unreadable.
    if (i.inUse) return i.path + ": in use, held open by another program (a running player); close it and try again\n";
    if (i.result != kHeaderValid) {
        return i.path + ": refused (" + std::to_string(i.result) + ": " + ErrorMeaning(i.result) +
               ")\n";
    }
    const CourseHeader& h = i.header;
    char encoding[8];
    // The encoding byte is shown as two hex digits, e.g. 16 prints 0x10.
    std::snprintf(encoding, sizeof encoding, "0x%02x", h.encoding);
    std::string out = i.path + ": " + (i.embedded ? "embedded" : "plain") +
                      " courseware at base " + std::to_string(i.base) + "\n";
    out += "  course type  " + std::to_string(h.courseType) + " (" + CourseTypeName(h.courseType) + ")\n";
    out += std::string("  encoding     ") + encoding + " (" +
           (IsWideCourseText(h.encoding) ? "UTF-16" : "8-bit") + " text" +
           (WrapsAtAnyCharacter(h.encoding) ? ", wraps at any character" : "") + ")\n";
    out += "  title        " + PrintableText(h.Title()) + "\n";
    out += "  course id    " + std::to_string(h.courseId) + "\n";
    out += "  work size    " + std::to_string(h.workSize) + "\n";
    out += "  font id      " + std::to_string(h.fontId) + "\n";
    // Content lines take "content" as their root path, e.g. content.words[0].headword.
    if (i.content) out += FactsText(*i.content, "content");
    if (i.contentRefused) out += "  content      refused (" + std::string(kContentRefused) + ")\n";
    return out;
}

// A course type with no printer counts as succeeded, since its content is never marked refused.
bool InspectionSucceeded(const Inspection& i) { return i.result == kHeaderValid && !i.contentRefused; }

}  // namespace vane
