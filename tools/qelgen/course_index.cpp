/*
 * Writes a course index: a count, then for each record a size field and a body built in a writer
 * of its own, cut or zero-padded to that size. The plan's hostile options can replace the count,
 * the lengths, the size and the terminators.
 */
#include "tools/qelgen/course_index.h"

#include <algorithm>

namespace vane::qelgen {
namespace {

constexpr std::uint16_t kNotZero = 0x2A;

// The body comes to 28 + 2T + 2P bytes. The offset is the record body's own position in the index,
// just after its size field.
Bytes RecordBody(const IndexRecordPlan& record, std::uint32_t offset) {
    ByteWriter body;
    body.U8(record.courseType);
    body.U8(1);
    body.U8(record.titleLength.value_or(static_cast<std::uint8_t>(record.title.size())));
    body.U8(record.seriesPrefix);
    body.U16(record.seriesId);
    body.U16(record.seriesIndex);
    body.U32(offset);
    body.U32(record.courseId);
    body.Zeros(4);
    body.Utf16(record.title);
    // When the plan drops a terminator, kNotZero is written in its place.
    body.U16(record.titleTerminator ? 0 : kNotZero);
    body.U8(record.refKind);
    body.U8(record.pathLength.value_or(static_cast<std::uint8_t>(record.path.size())));
    body.Zeros(2);
    body.Utf16(record.path);
    body.U16(record.pathTerminator ? 0 : kNotZero);
    return body.Finish().bytes;
}

}  // namespace

std::uint16_t IndexRecordSize(std::size_t titleLength, std::size_t pathLength) {
    // T 6 and P 10 give (42 x 2) / 4 x 4 = 84 bytes, 24 of them padding after a 60-byte body; T 7
    // gives 86, which rounds down to 84.
    return static_cast<std::uint16_t>(((titleLength + pathLength + 26) * 2) / 4 * 4);
}

Image BuildCourseIndex(const IndexPlan& plan) {
    ByteWriter out;
    out.Mark("count");
    out.U16(plan.count.value_or(static_cast<std::uint16_t>(plan.records.size())));
    for (std::size_t k = 0; k < plan.records.size(); ++k) {
        const IndexRecordPlan& record = plan.records[k];
        const std::string name = "record" + std::to_string(k);
        const std::uint16_t size =
            record.size.value_or(IndexRecordSize(record.title.size(), record.path.size()));
        out.Mark(name);
        out.U16(size);
        out.Mark(name + ".body");
        Bytes body = RecordBody(record, static_cast<std::uint32_t>(out.Position()));
        body.resize(size, 0);
        out.Raw(body);
    }
    return out.Finish();
}

}  // namespace vane::qelgen
