#include "apps/qelinspect/inspect.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/utf8.h"

namespace vane {
namespace {

const char* ErrorMeaning(CourseHeaderError error) {
    switch (error) {
    case kHeaderUnreadable: return "cannot be read, no courseware base or a short header";
    case kHeaderOutOfRange: return "a header value out of range";
    case kHeaderBadRevision: return "header byte 1 above 16";
    case kHeaderBadEncoding: return "text encoding neither 8-bit nor UTF-16";
    default: return "";
    }
}

}  // namespace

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

// JSON string contents: ASCII as is (quote, backslash and control
// characters escaped), every other UTF-16 unit as \uXXXX, so that any title,
// even one with a lone surrogate, stays valid JSON.
std::string JsonEscaped(std::u16string_view text) {
    std::string out;
    for (const char16_t c : text) {
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out;
}

std::string JsonEscaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

// The title for a terminal: UTF-8, a lone surrogate shown as U+FFFD.
std::string PrintableTitle(std::u16string_view title) {
    std::u16string shown(title);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const bool high = shown[i] >= 0xD800 && shown[i] < 0xDC00;
        const bool low = shown[i] >= 0xDC00 && shown[i] < 0xE000;
        if (high && i + 1 < shown.size() && shown[i + 1] >= 0xDC00 && shown[i + 1] < 0xE000) {
            ++i;
        } else if (high || low) {
            shown[i] = 0xFFFD;
        }
    }
    return Utf16ToUtf8(shown).value_or("");
}

Inspection InspectCourseware(File& file, std::string path) {
    Inspection inspection;
    inspection.path = std::move(path);
    inspection.embedded = FindCourseBase(file, true).has_value();
    std::uint8_t anyType = 0;
    inspection.result = ValidateCourseHeader(file, inspection.embedded, anyType,
                                             inspection.header, inspection.base);
    return inspection;
}

std::string FormatJson(const Inspection& i) {
    std::string out = "{\"path\":\"" + JsonEscaped(i.path) + "\"";
    if (i.result != kHeaderValid) return out + ",\"error\":" + std::to_string(i.result) + "}";
    const CourseHeader& h = i.header;
    out += std::string(",\"layout\":\"") + (i.embedded ? "embedded" : "plain") + "\"";
    out += ",\"base\":" + std::to_string(i.base);
    out += ",\"course_type\":" + std::to_string(h.courseType);
    out += ",\"encoding\":" + std::to_string(h.encoding);
    out += ",\"title\":\"" + JsonEscaped(h.Title()) + "\"";
    out += ",\"course_id\":" + std::to_string(h.courseId);
    out += ",\"work_size\":" + std::to_string(h.workSize);
    out += ",\"font_id\":" + std::to_string(h.fontId) + "}";
    return out;
}

std::string FormatText(const Inspection& i) {
    if (i.result != kHeaderValid) {
        return i.path + ": refused (" + std::to_string(i.result) + ": " + ErrorMeaning(i.result) +
               ")\n";
    }
    const CourseHeader& h = i.header;
    char encoding[8];
    std::snprintf(encoding, sizeof encoding, "0x%02x", h.encoding);
    std::string out = i.path + ": " + (i.embedded ? "embedded" : "plain") +
                      " courseware at base " + std::to_string(i.base) + "\n";
    out += "  course type  " + std::to_string(h.courseType) + " (" + CourseTypeName(h.courseType) + ")\n";
    out += std::string("  encoding     ") + encoding + " (" +
           (IsWideCourseText(h.encoding) ? "UTF-16" : "8-bit") + " text" +
           (WrapsAtAnyCharacter(h.encoding) ? ", wraps at any character" : "") + ")\n";
    out += "  title        " + PrintableTitle(h.Title()) + "\n";
    out += "  course id    " + std::to_string(h.courseId) + "\n";
    out += "  work size    " + std::to_string(h.workSize) + "\n";
    out += "  font id      " + std::to_string(h.fontId) + "\n";
    return out;
}

}  // namespace vane
