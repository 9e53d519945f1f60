/*
 * Builds a file image byte by byte. Fixed-width fields are appended low byte first, and marks give
 * names to positions. Offset and distance fields are first written as zeros and kept in a pending
 * list; Finish fills them in from the marks once all bytes exist, so a field may point at a mark
 * made after it. Any request a field cannot hold ends the program through Fail rather than
 * returning an error.
 */
#include "tools/qelgen/byte_writer.h"

#include <cstdio>
#include <cstdlib>

namespace vane::qelgen {

// Prints "qelgen: what: name" to stderr and aborts; the precision carries each view's size, so
// neither view needs a terminator.
void Fail(std::string_view what, std::string_view name) {
    std::fprintf(stderr, "qelgen: %.*s: %.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(name.size()), name.data());
    std::abort();
}

std::size_t Image::At(std::string_view mark) const {
    const auto found = marks.find(mark);
    if (found == marks.end()) Fail("no such mark", mark);
    return found->second;
}

void ByteWriter::U8(std::uint8_t value) { bytes_.push_back(value); }

// Low byte first: 0x1234 is written as 34 12, and U32 builds on this, so 0x11223344 becomes 44 33
// 22 11.
void ByteWriter::U16(std::uint16_t value) {
    U8(static_cast<std::uint8_t>(value));
    U8(static_cast<std::uint8_t>(value >> 8));
}

void ByteWriter::U32(std::uint32_t value) {
    U16(static_cast<std::uint16_t>(value));
    U16(static_cast<std::uint16_t>(value >> 16));
}

void ByteWriter::Raw(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::Zeros(std::size_t count) { bytes_.resize(bytes_.size() + count, 0); }

// Moving backwards would drop bytes already written, so a position behind the end stops the
// program; a position equal to the end adds nothing.
void ByteWriter::PadTo(std::size_t position) {
    if (position < bytes_.size()) Fail("already past position", std::to_string(position));
    bytes_.resize(position, 0);
}

void ByteWriter::Ascii(std::string_view text) {
    for (const char c : text) U8(static_cast<std::uint8_t>(c));
}

void ByteWriter::Utf16(std::u16string_view text) {
    for (const char16_t c : text) U16(c);
}

void ByteWriter::Narrow(std::u16string_view text) {
    for (const char16_t c : text) {
        if (c > 0xFF) Fail("not an 8-bit character", std::to_string(c));
        U8(static_cast<std::uint8_t>(c));
    }
}

void ByteWriter::CourseText(std::u16string_view text) {
    if (wideText_)
        Utf16(text);
    else
        Narrow(text);
}

// Each name may be used once, so MarkBase, which makes "header", can run only once per writer.
void ByteWriter::Mark(std::string name) {
    if (!marks_.emplace(std::move(name), bytes_.size()).second) Fail("mark made twice", "");
}

void ByteWriter::MarkBase() {
    base_ = bytes_.size();
    Mark("header");
}

// The four zero bytes hold the place until Finish writes the mark's position into them.
void ByteWriter::Offset32(std::string mark, OffsetFrom origin) {
    pending_.push_back({bytes_.size(), 4, {}, std::move(mark), origin});
    Zeros(4);
}

void ByteWriter::Distance16(std::string first, std::string last) {
    pending_.push_back({bytes_.size(), 2, std::move(first), std::move(last)});
    Zeros(2);
}

void ByteWriter::Distance32(std::string first, std::string last) {
    pending_.push_back({bytes_.size(), 4, std::move(first), std::move(last)});
    Zeros(4);
}

void ByteWriter::Patch32(std::size_t position, std::uint32_t value) { Put(position, 4, value); }

// Checks that the field lies inside the bytes and that the value fits its width: a Distance16 of
// 70000 fails, and 65535 passes.
void ByteWriter::Put(std::size_t at, int width, std::uint64_t value) {
    if (at + static_cast<std::size_t>(width) > bytes_.size()) Fail("field past the end", "");
    if (width < 8 && value >> (8 * width) != 0) Fail("value too wide for its field", "");
    for (int i = 0; i < width; ++i)
        bytes_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

Image ByteWriter::Finish() {
    const auto position = [this](const std::string& mark) {
        const auto found = marks_.find(mark);
        if (found == marks_.end()) Fail("offset to a missing mark", mark);
        return found->second;
    };
    // With no first mark, the origin picks the start: File counts from 0, Base from MarkBase's
    // position, and Body from 292 bytes after it. A mark at 1000 with its base at 100 gives 900
    // from Base and 608 from Body.
    for (const Pending& field : pending_) {
        const std::size_t to = position(field.to);
        std::size_t from = 0;
        if (!field.from.empty()) {
            from = position(field.from);
        } else if (field.origin == OffsetFrom::Base) {
            from = base_;
        } else if (field.origin == OffsetFrom::Body) {
            from = base_ + kHeaderBytes;
        }
        if (to < from) Fail("mark before its origin", field.to);
        Put(field.at, field.width, to - from);
    }
    // Clearing the list stops a second Finish from patching again; the Image receives copies of
    // the bytes and marks.
    pending_.clear();
    return Image{bytes_, marks_};
}

void SubBlock(ByteWriter& out, std::span<const std::uint8_t> payload, std::uint8_t headLength) {
    if (headLength < 4) Fail("sub-block head shorter than its tag", "");
    out.U8(headLength);
    out.U8('M' | headLength);
    out.U8('O' | headLength);
    out.U8('R' | headLength);
    out.Zeros(headLength - 4u);
    out.Raw(payload);
}

void CourseRefRecord(ByteWriter& out, std::uint8_t kind, std::u16string_view path,
                     std::uint8_t courseType, std::size_t slotBytes) {
    // The slot needs the 4-byte head plus the path and five more characters: a 10-character path
    // needs 34 bytes, so a slotBytes of 33 fails.
    if (path.size() > 255 || 4 + 2 * (path.size() + 5) > slotBytes)
        Fail("path too long for its slot", std::to_string(path.size()));
    const std::size_t start = out.Position();
    out.U8(kind);
    out.U8(static_cast<std::uint8_t>(path.size()));
    out.U8(courseType);
    out.U8(0);
    out.Utf16(path);
    out.PadTo(start + slotBytes);
}

}  // namespace vane::qelgen
