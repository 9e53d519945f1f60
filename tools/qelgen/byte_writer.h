// The byte writer under every courseware builder: little-endian fields,
// UTF-16LE and 8-bit text, named marks, and offset or size fields patched
// when the image is finished. Written from the format tables alone: it shares
// no structure or constant with the program's readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vane::qelgen {

using Bytes = std::vector<std::uint8_t>;

// Stops the program with a message: a builder was asked for something its
// format cannot hold, or a mark that does not exist.
[[noreturn]] void Fail(std::string_view what, std::string_view name);

// The header of a courseware is 292 bytes; its body follows.
constexpr std::size_t kHeaderBytes = 292;

// What an offset field counts from: the start of the file, the courseware's
// base (its header), or the start of its body (base + 292).
enum class OffsetFrom { File, Base, Body };

// A finished file: its bytes and the file positions of its named marks.
struct Image {
    Bytes bytes;
    std::map<std::string, std::size_t, std::less<>> marks;

    // The position of a mark; a builder or a test asking for one that was
    // never made is a mistake that stops the program.
    std::size_t At(std::string_view mark) const;
};

class ByteWriter {
public:
    std::size_t Position() const { return bytes_.size(); }

    void U8(std::uint8_t value);
    void U16(std::uint16_t value);
    void U32(std::uint32_t value);
    void Raw(std::span<const std::uint8_t> bytes);
    void Zeros(std::size_t count);
    void PadTo(std::size_t position);  // zeros up to a position
    void Ascii(std::string_view text);
    void Utf16(std::u16string_view text);     // UTF-16LE, no terminator
    void Narrow(std::u16string_view text);    // one byte per character (each below 256)
    // Courseware text in the courseware's encoding, set by SetWideText.
    void CourseText(std::u16string_view text);
    void SetWideText(bool wide) { wideText_ = wide; }
    bool WideText() const { return wideText_; }

    // Names the current position.
    void Mark(std::string name);
    // The courseware's header starts here: the origin of base-relative and
    // body offsets. Also marks "header".
    void MarkBase();
    // A 32-bit field holding the position of mark counted from origin.
    void Offset32(std::string mark, OffsetFrom origin);
    // Fields holding the distance in bytes from mark first to mark last.
    void Distance16(std::string first, std::string last);
    void Distance32(std::string first, std::string last);
    // Overwrites a 32-bit field written earlier.
    void Patch32(std::size_t position, std::uint32_t value);

    // Resolves every pending field.
    Image Finish();

private:
    struct Pending {
        std::size_t at = 0;
        int width = 4;
        std::string from;  // empty: the origin given by `origin`
        std::string to;
        OffsetFrom origin = OffsetFrom::File;
    };
    void Put(std::size_t at, int width, std::uint64_t value);

    Bytes bytes_;
    std::map<std::string, std::size_t, std::less<>> marks_;
    std::vector<Pending> pending_;
    std::size_t base_ = 0;
    bool wideText_ = true;
};

// A tagged sub-block: head length L (at least 4), the letters M, O, R each
// OR'ed with L, L - 4 zero bytes, then the payload.
void SubBlock(ByteWriter& out, std::span<const std::uint8_t> payload, std::uint8_t headLength = 4);

// A course reference as stored in a slot: kind, path length, course type, a
// zero byte, the UTF-16 path and zeros to slotBytes. The path must leave
// room for its terminator, a spare and three parked characters.
void CourseRefRecord(ByteWriter& out, std::uint8_t kind, std::u16string_view path,
                     std::uint8_t courseType, std::size_t slotBytes);

}  // namespace vane::qelgen
