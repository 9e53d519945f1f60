// The courseware writer against the format tables, byte by byte, so that the
// readers' round trips stand on a writer that is known to be right.
#include <gtest/gtest.h>
#include <mpg123.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/image_decode.h"
#include "tools/qelgen/byte_writer.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/package.h"

namespace vane::qelgen {
namespace {

// Expected bytes: zero everywhere except the given runs.
Bytes Sparse(std::size_t size, std::initializer_list<std::pair<std::size_t, Bytes>> runs) {
    // Runs are copied in the order given, so a later run overwrites an earlier one where they
    // overlap.
    Bytes bytes(size, 0);
    for (const auto& [at, run] : runs) std::copy(run.begin(), run.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

// The 2-byte prefix and the 11-byte tag put the header at 13, the 292-byte header puts the body at
// 305, and the 2-byte body ends at 307, so the trailing 4-byte header offset makes 311 bytes; the
// title sits at 13 + 212 = 225 as UTF-16LE "Ab", followed by the marker, whose last byte is the
// font id 7; the course id and the work size 0x10000 are little-endian.
TEST(QelgenContainer, EmbeddedLayoutMatchesTheTablesByteForByte) {
    CoursewarePlan plan;
    plan.courseType = 5;
    plan.encoding = 0x82;
    plan.title = u"Ab";
    plan.courseId = 0x01020304;
    plan.workSize = 0x00010000;
    plan.fontId = 7;
    plan.layout = Layout::Embedded;
    plan.prefix = {0xAA, 0xBB};
    const Image image = BuildCourseware(plan, [](ByteWriter& out) { out.Raw(Bytes{0xDE, 0xAD}); });

    // prefix, tag, header at P = 13 (title at 13 + 212, marker behind it),
    // body at 13 + 292, P in the last four bytes.
    const Bytes expected = Sparse(311, {
        {0, {0xAA, 0xBB}},
        {2, {'M', 'O', 'R', '_', 'Q', 'E', 'L', '_', 'K', 'J', 0x00}},
        {13, {0x05, 0x01, 0x82, 0x02, 0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x01, 0x00}},
        {225, {'A', 0x00, 'b', 0x00, 'd', 'h', 'R', 0x07}},
        {305, {0xDE, 0xAD}},
        {307, {0x0D, 0x00, 0x00, 0x00}},
    });
    EXPECT_EQ(image.bytes, expected);
    EXPECT_EQ(image.At("header"), 13u);
    EXPECT_EQ(image.At("body"), 305u);
}

// Without a prefix or tag the image is only the header; byte 3 holds the title length 39, and 39
// UTF-16 characters from 212 end at 290, leaving 2 bytes, too few for the 4-byte marker, so byte
// 290 stays zero and no marker is marked.
TEST(QelgenContainer, PlainLayoutStartsWithTheHeaderAndWritesNoMarkerForLongTitles) {
    CoursewarePlan plan;
    plan.title = std::u16string(39, u'x');
    plan.fontId = 3;
    const Image image = BuildCourseware(plan);
    ASSERT_EQ(image.bytes.size(), kHeaderBytes);
    EXPECT_EQ(image.bytes[0], 2);
    EXPECT_EQ(image.bytes[3], 39);
    EXPECT_EQ(image.bytes[290], 0);  // behind the 39 characters: no room for a marker
    EXPECT_EQ(image.marks.count("font_marker"), 0u);
    EXPECT_EQ(image.marks.count("tag"), 0u);
}

TEST(QelgenContainer, AutomaticWorkSizeGrowsWithTheBodyUpToOneMebibyte) {
    // Reads the little-endian 32-bit field at the "work_size" mark of an image whose body is
    // bodyBytes zeros.
    const auto workSize = [](std::size_t bodyBytes) {
        const Image image = BuildCourseware({}, [&](ByteWriter& out) { out.Zeros(bodyBytes); });
        const std::size_t at = image.At("work_size");
        return image.bytes[at] | image.bytes[at + 1] << 8 | image.bytes[at + 2] << 16 |
               image.bytes[at + 3] << 24;
    };
    // An empty body still gets 64 KiB, a 100000-byte body at least twice its size, and a
    // 4000000-byte body is held to 1 MiB.
    EXPECT_EQ(workSize(0), 0x10000);
    EXPECT_GE(workSize(100000), 2 * 100000);
    EXPECT_EQ(workSize(4000000), 0x100000);
}

// Every offset and distance names "target" before that mark exists, so the writer must resolve
// them once the whole image is laid out.
TEST(QelgenWriter, OffsetsCountFromFileBaseOrBodyAndDistancesBetweenMarks) {
    CoursewarePlan plan;
    plan.layout = Layout::Embedded;
    plan.prefix = Bytes(100, 0x55);
    const Image image = BuildCourseware(plan, [](ByteWriter& out) {
        out.Offset32("target", OffsetFrom::File);
        out.Offset32("target", OffsetFrom::Base);
        out.Offset32("target", OffsetFrom::Body);
        out.Distance16("body", "target");
        out.Distance32("body", "target");
        out.Zeros(6);
        out.Mark("target");
    });
    const std::size_t body = image.At("body");
    const auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(image.bytes[at] | image.bytes[at + 1] << 8 |
                                          image.bytes[at + 2] << 16 | image.bytes[at + 3] << 24);
    };
    // 100 prefix bytes, the 11-byte tag and the 292-byte header; the body then holds three 4-byte
    // offsets, a 2-byte and a 4-byte distance and 6 zeros, 24 bytes, so target is body + 24, which
    // is 427 from the file start and 292 + 24 from the header, the base.
    ASSERT_EQ(body, 100u + 11 + 292);
    EXPECT_EQ(u32(body), body + 24);        // file offset
    EXPECT_EQ(u32(body + 4), 292u + 24);    // from the base
    EXPECT_EQ(u32(body + 8), 24u);          // from the body
    EXPECT_EQ(image.bytes[body + 12] | image.bytes[body + 13] << 8, 24);
    EXPECT_EQ(u32(body + 14), 24u);
}

// Narrow text writes each character as one byte ('A' 0x41, é 0xE9) and wide text as UTF-16LE
// (U+4E2D as 2D 4E); in the sub-block each tag letter is OR'ed with the head 6, so 'M' and 'O'
// both give 0x4F and 'R' gives 0x56; the reference is padded with zeros to 18 bytes: 4 fixed
// bytes, 4 of "\a" and 10 zeros.
TEST(QelgenWriter, TextInTheCoursewareEncodingSubBlocksAndCourseRefs) {
    ByteWriter out;
    out.SetWideText(false);
    out.CourseText(u"A\u00E9");
    out.SetWideText(true);
    out.CourseText(u"\u4E2D");
    SubBlock(out, Bytes{0x99}, 6);
    CourseRefRecord(out, 1, u"\\a", 4, 18);
    const Image image = out.Finish();
    EXPECT_EQ(image.bytes, (Bytes{0x41, 0xE9, 0x2D, 0x4E,                    // texts
                                  0x06, 0x4F, 0x4F, 0x56, 0x00, 0x00, 0x99,  // sub-block
                                  0x01, 0x02, 0x04, 0x00, '\\', 0x00, 'a', 0x00,  // reference
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Marks locate the fields: 100001 is 0x000186A1, written little-endian at the course id at 4, and
// SetU8's last argument is an offset past the mark, so 0x7F lands at title 212 + 1 = 213; writing
// at "end" appends.
TEST(QelgenDamage, TruncatesAndOverwritesAtMarks) {
    Image image = BuildCourseware({});
    SetU32(image, "course_id", 100001);
    SetU8(image, "title", 0x7F, 1);
    Overwrite(image, "end", Bytes{1, 2});
    EXPECT_EQ(image.bytes[4], 0xA1);
    EXPECT_EQ(image.bytes[5], 0x86);
    EXPECT_EQ(image.bytes[6], 0x01);
    EXPECT_EQ(image.bytes[213], 0x7F);
    EXPECT_EQ(image.bytes.size(), kHeaderBytes + 2);  // grown by what was written past the end
    Truncate(image, 10);
    EXPECT_EQ(image.bytes.size(), 10u);
}

// Decodes MPEG audio with libmpg123; the samples, or nothing on a failure.
struct DecodedAudio {
    // Stay 0 when no format was reported.
    long rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// The whole MP3 is fed at once, then read until mpg123_read returns neither OK nor NEW_FORMAT; in
// feed mode it returns MPG123_NEED_MORE once the input is used up, which ends the loop.
DecodedAudio Decode(const Bytes& mp3) {
    DecodedAudio audio;
    std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> handle(mpg123_new(nullptr, nullptr),
                                                                    mpg123_delete);
    // MPG123_QUIET keeps the library from printing messages to stderr.
    if (!handle || mpg123_param(handle.get(), MPG123_ADD_FLAGS, MPG123_QUIET, 0) != MPG123_OK ||
        mpg123_open_feed(handle.get()) != MPG123_OK ||
        mpg123_feed(handle.get(), mp3.data(), mp3.size()) != MPG123_OK) {
        return audio;
    }
    std::array<std::int16_t, 4096> buffer{};
    for (;;) {
        std::size_t done = 0;
        const int result = mpg123_read(handle.get(), buffer.data(), sizeof buffer, &done);
        // done counts bytes, so halving it gives 16-bit samples; they are appended before the
        // result is checked so the last read's samples are kept.
        audio.samples.insert(audio.samples.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(done / 2));
        // A format change carries no samples; only the rate and channel count are kept.
        if (result == MPG123_NEW_FORMAT) {
            int encoding = 0;
            mpg123_getformat(handle.get(), &audio.rate, &audio.channels, &encoding);
        } else if (result != MPG123_OK) {
            return audio;
        }
    }
}

TEST(QelgenMedia, SilentMp3DecodesToExactlyItsFramesOfSilence) {
    const DecodedAudio audio = Decode(SilentMp3(100));
    EXPECT_EQ(audio.rate, 44100);
    EXPECT_EQ(audio.channels, 1);
    // Silence must decode to exactly 100 frames of zero samples, with no extra priming or padding
    // samples.
    ASSERT_EQ(audio.samples.size(), 100u * kMp3FrameSamples);
    EXPECT_TRUE(std::all_of(audio.samples.begin(), audio.samples.end(),
                            [](std::int16_t s) { return s == 0; }));
}

// The frame count rounds up: 441 frames are 11.52 s at 44100 Hz, which makes a frame 1152 samples,
// so 1000 ms needs 38.28 frames and gets 39, and 11521 ms needs one more than 441.
TEST(QelgenMedia, FramesForADurationCoverIt) {
    EXPECT_EQ(Mp3FramesFor(0), 0u);
    EXPECT_EQ(Mp3FramesFor(1), 1u);
    EXPECT_EQ(Mp3FramesFor(1000), 39u);  // 38.28 frames
    // 441 frames are 11.52 s exactly.
    EXPECT_EQ(Mp3FramesFor(11520), 441u);
    EXPECT_EQ(Mp3FramesFor(11521), 442u);
}

TEST(QelgenMedia, CheckerPngDecodesToItsTwoColours) {
    const std::optional<gfx::Surface> picture =
        gfx::DecodeImageFromMemory(CheckerPng(12, 8, 0x102030, 0xF0E0D0));
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, 12);
    ASSERT_EQ(picture->height, 8);
    // Pixels are stored row by row; the mask drops the top byte so that only the colour is
    // compared, and pixels 0, 4 and (4, 4) show the colour changing along row 0 and returning on
    // the diagonal.
    EXPECT_EQ(picture->pixels[0] & 0xFFFFFF, 0x102030u);
    EXPECT_EQ(picture->pixels[4] & 0xFFFFFF, 0xF0E0D0u);
    EXPECT_EQ(picture->pixels[4 * 12 + 4] & 0xFFFFFF, 0x102030u);
}

// Each entry is 28 bytes, 60 to 88 and 88 to 116: a 4-byte size, a 4-byte data offset and a
// 20-byte name, which the 20-letter name fills with no terminator; the data follows the entries
// back to back, 2 bytes at 116 and 1 at 118, for a total of 119.
TEST(QelgenPackage, LayoutMatchesTheTablesByteForByte) {
    PackagePlan plan;
    plan.entries = {{"ab", {0xDE, 0xAD}, {}, {}}, {"abcdefghijklmnopqrst", {0x01}, {}, {}}};
    const Image image = BuildPackage(plan);

    // Header (count 2, the magic OR'ed with it, total size 119), two entries
    // at 60 and 88, data at 116 and 118.
    const Bytes expected = Sparse(119, {
        {0, {0x02, 0x01, 0x01, 0x00}},
        {12, {'M' | 2, 'o' | 2, 'R' | 2}},
        {56, {119, 0, 0, 0}},
        {60, {2, 0, 0, 0, 116, 0, 0, 0, 'a', 'b'}},
        {88, {1, 0, 0, 0, 118, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',
              'n', 'o', 'p', 'q', 'r', 's', 't'}},
        {116, {0xDE, 0xAD, 0x01}},
    });
    EXPECT_EQ(image.bytes, expected);
    EXPECT_EQ(image.At("entry1"), 88u);
    EXPECT_EQ(image.At("data1"), 118u);
}

// The overrides change only the fields, not the layout: 60 header bytes, one 28-byte entry and 1
// data byte still make 89; with magicCount 0 the tag letters are written without OR, and the
// reserved bytes fill bytes 1 to 3 after the count 9.
TEST(QelgenPackage, HostileOptionsReplaceWhatWouldBeWritten) {
    PackagePlan plan;
    plan.entries = {{"x", {7}, 0xFFFFFFF0u, 0x01020304u}};
    plan.count = 9;
    plan.magicCount = 0;
    plan.reserved = {0, 0, 5};
    plan.totalSize = 1;
    const Image image = BuildPackage(plan);
    ASSERT_EQ(image.bytes.size(), 89u);
    EXPECT_EQ(Bytes(image.bytes.begin(), image.bytes.begin() + 4), (Bytes{9, 0, 0, 5}));
    EXPECT_EQ(Bytes(image.bytes.begin() + 12, image.bytes.begin() + 15), (Bytes{'M', 'o', 'R'}));
    EXPECT_EQ(Bytes(image.bytes.begin() + 56, image.bytes.begin() + 60), (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(Bytes(image.bytes.begin() + 60, image.bytes.begin() + 68),
              (Bytes{0xF0, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}));
}

}  // namespace
}  // namespace vane::qelgen
