/*
 * Writes a courseware file: an optional prefix and tag, the 292-byte header, the body from the
 * caller's writer, and, in the embedded layout, a trailer that points at the header. The header's
 * work-size field starts as zero and is patched once the body's length is known.
 */
#include "tools/qelgen/container.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vane::qelgen {
namespace {

constexpr std::size_t kTitleAt = 212;
constexpr std::size_t kMaxTitle = 40;
constexpr std::size_t kMaxTitleWithMarker = 38;
constexpr std::uint32_t kLargestWorkSize = 0x100000;
constexpr std::uint32_t kSmallestAutomaticWorkSize = 0x10000;
// The player's object head and header copy come before the body's data.
constexpr std::uint32_t kObjectHead = 96 + kHeaderBytes;

// Twice the body plus the object head and one page, rounded up to 4096. A 10000-byte body gives
// 24484, which rounds to 24576 and is then raised to 65536; larger results are capped at 1 MiB.
std::uint32_t AutomaticWorkSize(std::size_t bodyBytes) {
    const std::size_t wanted = kObjectHead + 2 * bodyBytes + 4096;
    const std::size_t rounded = (wanted + 4095) / 4096 * 4096;
    return static_cast<std::uint32_t>(
        std::clamp<std::size_t>(rounded, kSmallestAutomaticWorkSize, kLargestWorkSize));
}

// Writes the header; returns the position of its work-size field.
std::size_t WriteHeader(ByteWriter& out, const CoursewarePlan& plan) {
    if (plan.title.size() > kMaxTitle) {
        std::fprintf(stderr, "qelgen: a title holds at most 40 characters\n");
        std::abort();
    }
    out.MarkBase();
    const std::size_t header = out.Position();
    out.Mark("type");
    out.U8(plan.courseType);
    out.Mark("revision");
    out.U8(plan.revision);
    out.Mark("encoding");
    out.U8(plan.encoding);
    out.Mark("title_length");
    out.U8(static_cast<std::uint8_t>(plan.title.size()));
    out.Mark("course_id");
    out.U32(plan.courseId);
    out.Mark("work_size");
    const std::size_t workSize = out.Position();
    // Zero for now; BuildCourseware patches this field after the body is written.
    out.U32(0);
    out.PadTo(header + kTitleAt);
    out.Mark("title");
    out.Utf16(plan.title);
    // The title starts at 212 and reaches 292 at 40 characters. The 4-byte marker fits only behind
    // 38 or fewer (212 + 76 + 4 = 292); otherwise it is left out without notice.
    if (plan.fontId && plan.title.size() <= kMaxTitleWithMarker) {
        out.Mark("font_marker");
        out.Ascii("dhR");
        out.U8(*plan.fontId);
    }
    out.PadTo(header + kHeaderBytes);
    return workSize;
}

}  // namespace

Image BuildCourseware(const CoursewarePlan& plan, const BodyWriter& body) {
    ByteWriter out;
    // Only CourseText follows this setting; WriteHeader writes the title as UTF-16 whatever the
    // encoding.
    out.SetWideText((plan.encoding & 0x0F) == 3);
    if (plan.layout == Layout::Embedded) {
        out.Raw(plan.prefix);
        out.Mark("tag");
        out.Ascii("MOR_QEL_KJ");
        out.U8(0);
    }
    const std::size_t workSizeField = WriteHeader(out, plan);
    out.Mark("body");
    const std::size_t bodyStart = out.Position();
    if (body) body(out);
    // Measured before the trailer is written, so it counts only what the body writer added.
    const std::size_t bodyBytes = out.Position() - bodyStart;
    out.Mark("end");
    if (plan.layout == Layout::Embedded) {
        out.Mark("trailer");
        // Holds the header's file position, which is the prefix length plus the 11-byte tag: a
        // 5000-byte prefix gives 5011.
        out.Offset32("header", OffsetFrom::File);
    }
    out.Patch32(workSizeField, plan.workSize.value_or(AutomaticWorkSize(bodyBytes)));
    return out.Finish();
}

}  // namespace vane::qelgen
