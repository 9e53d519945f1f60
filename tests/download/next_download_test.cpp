/*
 * Table-driven checks of ParseNextDownload. Each case gives a server reply as raw bytes and states
 * the URL path and display name the parser should return, or that it returns none. Names inside
 * replies are built as UTF-16LE with NameBytes, so the expected names can be written as
 * u-literals. Between them, the cases fix these rules: the path ends where "&len=" begins; the
 * name is cut to 78 bytes (39 characters) and to what the reply actually holds; and over-long
 * paths, non-paths, empty replies and control characters give no download.
 */
#include "download/next_download.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vane {
namespace {

// The display name's bytes as the server writes them: UTF-16LE.
std::string NameBytes(std::u16string_view name) {
    // Writes the low byte of each UTF-16 unit first, then the high byte. For example, u'a'
    // (0x0061) becomes 0x61 followed by 0x00.
    std::string bytes;
    for (const char16_t c : name) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    return bytes;
}

// Builds the long names that the truncation cases need, such as 50 copies of one character, which
// is 100 bytes.
std::u16string Repeated(char16_t c, std::size_t count) { return std::u16string(count, c); }

// One reply and what ParseNextDownload should make of it. The name member becomes the test's
// suffix.
struct NextCase {
    const char* name;
    std::string reply;
    std::optional<std::string> path;  // nullopt: no download named
    // Stays empty when the reply carries no usable name bytes.
    std::u16string displayName;
};

// Parameterised over kNextCases through INSTANTIATE_TEST_SUITE_P below.
class ParseNextDownloadTest : public ::testing::TestWithParam<NextCase> {};

TEST_P(ParseNextDownloadTest, Reads) {
    const NextCase& c = GetParam();
    // The parser takes bytes, so the reply text is copied into a uint8_t vector.
    const std::vector<std::uint8_t> bytes(c.reply.begin(), c.reply.end());
    const std::optional<NextDownload> next = ParseNextDownload(bytes);
    // ASSERT rather than EXPECT, so that the dereferences below only run when both sides agree a
    // download is named.
    ASSERT_EQ(next.has_value(), c.path.has_value());
    if (!next) return;
    EXPECT_EQ(next->urlPath, *c.path);
    EXPECT_EQ(next->displayName, c.displayName);
}

// 128 bytes in all, one more than the 127-byte path that PathOf127Bytes accepts.
const std::string kLongPath = "/" + std::string(127, 'p');

// In NameOf100BytesCutTo78, len=100 covers 50 characters but only 39 (78 bytes) are kept. In
// LengthPastTheReply, len=40 outruns the 5 bytes present and the odd trailing byte is dropped. In
// HugeLengthIsCut, a length too big for 64 bits still yields 39 characters.
const NextCase kNextCases[] = {
    {"QueryOfItsOwnThenLengthAndName", "/d/get.qel?a=1&b=2&len=8&name=" + NameBytes(u"课件&一"),
     "/d/get.qel?a=1&b=2", u"课件&一"},
    {"BarePath", "/d/x.qel", "/d/x.qel", u""},
    {"NameOf100BytesCutTo78", "/d/x.qel&len=100&name=" + NameBytes(Repeated(u'名', 50)), "/d/x.qel",
     Repeated(u'名', 39)},
    {"NameOf80BytesCutTo78", "/d/x.qel&len=80&name=" + NameBytes(Repeated(u'名', 40)), "/d/x.qel",
     Repeated(u'名', 39)},
    {"LengthPastTheReply", "/d/x.qel&len=40&name=" + NameBytes(u"ab") + "c", "/d/x.qel", u"ab"},
    {"LengthZero", "/d/x.qel&len=0&name=" + NameBytes(u"ab"), "/d/x.qel", u""},
    {"LengthWithoutName", "/d/x.qel&len=4", "/d/x.qel", u""},
    {"NameBeforeLengthIsPartOfThePath", "/d/x.qel&name=zz", "/d/x.qel&name=zz", u""},
    {"HugeLengthIsCut", "/d/x.qel&len=99999999999999999999&name=" + NameBytes(Repeated(u'x', 45)), "/d/x.qel",
     Repeated(u'x', 39)},
    {"PathOf127Bytes", "/" + std::string(126, 'p'), "/" + std::string(126, 'p'), u""},
    {"PathOver127BytesNamesNone", kLongPath, std::nullopt, u""},
    {"NotAPath", "no more downloads", std::nullopt, u""},
    {"Empty", "", std::nullopt, u""},
    {"ControlCharacterInPath", "/d/x\r\n.qel", std::nullopt, u""},
};
// Each instantiation is named from its case's name, so every name must be unique and a valid test
// identifier.
INSTANTIATE_TEST_SUITE_P(Replies, ParseNextDownloadTest, ::testing::ValuesIn(kNextCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
