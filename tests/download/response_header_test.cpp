/*
 * Checks ParseResponseHeader's verdict when it is given a raw reply header followed by body bytes,
 * for the request the client made. Each HeaderCase pairs header text with a fresh, resumed or
 * in-doubt request and the expected outcome. A refusal also gives a code, and an acceptance gives
 * the total, the header length and the file name. Small helpers build the requests and add the
 * status line and closing blank line. Separate tests check IsUsableFileName against names a server
 * may not give, and check that a header arriving in pieces stays NeedMore until its blank line is
 * complete.
 */
#include "download/response_header.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/netserver/test_server.h"

namespace vane {
namespace {

using Outcome = HeaderVerdict::Outcome;

// Only the fields that fit the outcome are checked: code for Refuse, and total, header length and
// fileName for Accept. Header text must end with the blank line, because the verdict's
// headerLength is compared with header.size().
struct HeaderCase {
    const char* name;
    std::string header;
    HeaderRequest request;
    Outcome outcome;
    // Accepting rows fill code with 0 only so that they can reach total and fileName by position.
    std::uint8_t code = 0;
    std::uint32_t total = 0;
    std::string fileName = {};
};

// A start and total of zero mean nothing is stored. For downloads, name is the fallback that
// DownloadNamed and the ...TakesDefault rows expect when the server's name is absent or refused.
HeaderRequest Fresh(RequestKind kind = kRequestPage, const char* name = "") {
    return {kind, 0, 0, name};
}
// Leaves HeaderRequest's fifth member at its default. A 206 reply is accepted only if its
// Content-Range starts at from, names total, and its Content-Length equals total minus from (1000
// and 5000 give 4000).
HeaderRequest Resumed(std::uint32_t from, std::uint32_t total) {
    return {kRequestClip, from, total, "clip0.mp3"};
}
// Resumed after a reply that announced total ended early.
HeaderRequest ResumedInDoubt(std::uint32_t from, std::uint32_t total) {
    // With the fifth member false, the total comes from Content-Range: InDoubtTakesTheRangesTotal
    // accepts 1000-2999/3000 with a total of 3000, not 5000. The start and the length (2000) must
    // still agree.
    return {kRequestClip, from, total, "clip0.mp3", false};
}

// The caller's lines must each end in CRLF. The extra CRLF here then closes the header with a
// blank line.
std::string Partial(const std::string& lines) { return "HTTP/1.1 206 Partial Content\r\n" + lines + "\r\n"; }

std::string Ok(const std::string& lines) { return "HTTP/1.1 200 OK\r\n" + lines + "\r\n"; }

class ResponseHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ResponseHeaderTest, Verdict) {
    const HeaderCase& c = GetParam();
    // Body bytes follow the header, so the parser must stop at the blank line; headerLength may
    // not run into "BODY".
    const std::string bytes = c.header + "BODY";
    const HeaderVerdict verdict = ParseResponseHeader(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, c.request);
    EXPECT_EQ(verdict.outcome, c.outcome);
    if (c.outcome == Outcome::Refuse) {
        EXPECT_EQ(verdict.code, c.code);
    }
    if (c.outcome == Outcome::Accept) {
        EXPECT_EQ(verdict.total, c.total);
        EXPECT_EQ(verdict.headerLength, c.header.size());
        EXPECT_EQ(verdict.fileName, c.fileName);
    }
}

// Lengths must fit 32 bits: 4294967295 is accepted and 4294967297 is refused. ElevenDigits shows
// that eleven digits are refused even though the value is 12. A field counts only at a line start,
// spelled exactly as one of the three spellings in the table. Repeated fields must agree, and a
// Content-Disposition on the last header line is not taken.
const HeaderCase kCases[] = {
    {"Plain200", Ok("Content-Length: 10\r\n"), Fresh(), Outcome::Accept, 0, 10},
    {"Http10", "HTTP/1.0 200 OK\r\nContent-Length: 7\r\n\r\n", Fresh(), Outcome::Accept, 0, 7},
    {"LowerCaseLength", Ok("content-length: 9\r\n"), Fresh(), Outcome::Accept, 0, 9},
    {"OddCaseLengthIsMissing", Ok("CONTENT-LENGTH: 9\r\n"), Fresh(), Outcome::Refuse, 10},
    {"NoLength", Ok("X: y\r\n"), Fresh(), Outcome::Refuse, 10},
    {"ZeroLength", Ok("Content-Length: 0\r\n"), Fresh(), Outcome::Refuse, 10},
    {"LengthAbove32Bits", Ok("Content-Length: 4294967297\r\n"), Fresh(), Outcome::Refuse, 10},
    {"ElevenDigits", Ok("Content-Length: 00000000012\r\n"), Fresh(), Outcome::Refuse, 10},
    {"LargestLength", Ok("Content-Length: 4294967295\r\n"), Fresh(), Outcome::Accept, 0, 4294967295u},
    {"LengthWithJunk", Ok("Content-Length: 12x\r\n"), Fresh(), Outcome::Refuse, 10},
    {"Found302WithOkInside", "HTTP/1.1 302 Found\r\nLocation: / 200 OK\r\nContent-Length: 3\r\n\r\n",
     Fresh(), Outcome::Refuse, 11},
    {"GarbageStatus", "XTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n", Fresh(), Outcome::Refuse, 11},
    {"PartialForFreshRequest", "HTTP/1.1 206 Partial Content\r\nContent-Length: 3\r\n\r\n", Fresh(),
     Outcome::Refuse, 11},
    {"NoticePage", Ok("Content-Type: text/vnd.wap.wml\r\nContent-Length: 3\r\n"), Fresh(),
     Outcome::Resend},
    {"Resumed", "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 1000-4999/5000\r\nContent-Length: 4000\r\n\r\n",
     Resumed(1000, 5000), Outcome::Accept, 0, 5000, "clip0.mp3"},
    {"ResumedFromZero", "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-4999/5000\r\nContent-Length: 5000\r\n\r\n",
     Resumed(1000, 5000), Outcome::Refuse, 9},
    {"ResumedOtherTotal", "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 1000-5999/6000\r\nContent-Length: 5000\r\n\r\n",
     Resumed(1000, 5000), Outcome::Refuse, 9},
    {"ResumedLengthDisagrees", "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 1000-4999/5000\r\nContent-Length: 3000\r\n\r\n",
     Resumed(1000, 5000), Outcome::Refuse, 9},
    {"ResumedNoRange", "HTTP/1.1 206 Partial Content\r\nContent-Length: 4000\r\n\r\n", Resumed(1000, 5000),
     Outcome::Refuse, 9},
    {"ResumedGetsWhole", Ok("Content-Length: 5000\r\n"), Resumed(1000, 5000), Outcome::Refuse, 9},
    {"ResumedZeroLength", "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 1000-4999/5000\r\nContent-Length: 0\r\n\r\n",
     Resumed(1000, 5000), Outcome::Refuse, 11},
    {"DownloadNamed", Ok("Content-Disposition: attachment; filename=\"unit1.qep\"\r\nContent-Length: 5\r\n"),
     Fresh(kRequestDownload, "dflt.qep"), Outcome::Accept, 0, 5, "unit1.qep"},
    {"NameOnLastLineTakesDefault", Ok("Content-Length: 5\r\nContent-Disposition: attachment; filename=\"unit1.qep\"\r\n"),
     Fresh(kRequestDownload, "dflt.qep"), Outcome::Accept, 0, 5, "dflt.qep"},
    {"TraversalNameTakesDefault", Ok("Content-Disposition: attachment; filename=\"../x.qep\"\r\nContent-Length: 5\r\n"),
     Fresh(kRequestDownload, "dflt.qep"), Outcome::Accept, 0, 5, "dflt.qep"},
    {"ReservedNameTakesDefault", Ok("Content-Disposition: attachment; filename=\"qelnet.cfg\"\r\nContent-Length: 5\r\n"),
     Fresh(kRequestDownload, "dflt.qep"), Outcome::Accept, 0, 5, "dflt.qep"},
    {"LongNameWithoutDefault", Ok("Content-Disposition: attachment; filename=\"abcdefghijklmnopqrst\"\r\nContent-Length: 5\r\n"),
     Fresh(kRequestDownload, ""), Outcome::Refuse, 10},
    // Fields count only at the start of a line, in the three spellings.
    {"DecoyLengthBeforeTheRealOne", Ok("X-Content-Length: 10\r\nContent-Length: 29779\r\n"), Fresh(),
     Outcome::Accept, 0, 29779},
    {"LengthInsideAnotherValueIsMissing", Ok("X-Note: Content-Length: 10\r\n"), Fresh(), Outcome::Refuse, 10},
    {"LengthAfterABlankIsMissing", Ok(" Content-Length: 10\r\n"), Fresh(), Outcome::Refuse, 10},
    {"LengthsThatAgree", Ok("Content-Length: 29779\r\nContent-Length: 29779\r\n"), Fresh(), Outcome::Accept, 0,
     29779},
    {"LengthsThatDisagree", Ok("Content-Length: 10\r\nContent-Length: 29779\r\n"), Fresh(), Outcome::Refuse, 10},
    {"SpellingsThatDisagree", Ok("content-length: 29779\r\nContent-Length: 10\r\n"), Fresh(), Outcome::Refuse,
     10},
    {"ResumedLengthsThatDisagree",
     Partial("Content-Range: bytes 1000-4999/5000\r\nContent-Length: 4000\r\nContent-length: 10\r\n"),
     Resumed(1000, 5000), Outcome::Refuse, 11},
    {"RangesThatDisagree",
     Partial("Content-Range: bytes 1000-4999/5000\r\nContent-Range: bytes 0-4999/5000\r\nContent-Length: 4000\r\n"),
     Resumed(1000, 5000), Outcome::Refuse, 11},
    {"DecoyRangeOnly", Partial("X-Content-Range: bytes 1000-4999/5000\r\nContent-Length: 4000\r\n"),
     Resumed(1000, 5000), Outcome::Refuse, 9},
    // Length and total add up: only the start tells this rest from the one asked for.
    {"RangeStartingElsewhere", Partial("Content-Range: bytes 900-4999/5000\r\nContent-Length: 4000\r\n"),
     Resumed(1000, 5000), Outcome::Refuse, 9},
    // After a reply that fell short of its total, the range names the total.
    {"InDoubtTakesTheRangesTotal", Partial("Content-Range: bytes 1000-2999/3000\r\nContent-Length: 2000\r\n"),
     ResumedInDoubt(1000, 5000), Outcome::Accept, 0, 3000, "clip0.mp3"},
    {"InDoubtRangeStartingElsewhere",
     Partial("Content-Range: bytes 900-2999/3000\r\nContent-Length: 2100\r\n"), ResumedInDoubt(1000, 5000),
     Outcome::Refuse, 9},
    {"InDoubtLengthDisagrees", Partial("Content-Range: bytes 1000-2999/3000\r\nContent-Length: 1000\r\n"),
     ResumedInDoubt(1000, 5000), Outcome::Refuse, 9},
    {"InDoubtRangeEndingBeforeItsStart", Partial("Content-Range: bytes 1000-999/1000\r\nContent-Length: 1\r\n"),
     ResumedInDoubt(1000, 5000), Outcome::Refuse, 9},
    {"DecoyNameTakesDefault",
     Ok("X-Note: attachment; filename=\"evil.qep\"\r\nContent-Length: 5\r\n"),
     Fresh(kRequestDownload, "dflt.qep"), Outcome::Accept, 0, 5, "dflt.qep"},
    {"NamesThatDisagreeTakeDefault",
     Ok("Content-Disposition: attachment; filename=\"a.qep\"\r\nContent-Disposition: attachment; "
        "filename=\"b.qep\"\r\nContent-Length: 5\r\n"),
     Fresh(kRequestDownload, "dflt.qep"), Outcome::Accept, 0, 5, "dflt.qep"},
    {"CacheFileNameTakesDefault", Ok("Content-Disposition: attachment; filename=\"t.8\"\r\nContent-Length: 5\r\n"),
     Fresh(kRequestDownload, "dflt.qep"), Outcome::Accept, 0, 5, "dflt.qep"},
    {"ClipNameTakesDefault",
     Ok("Content-Disposition: attachment; filename=\"clip0.mp3\"\r\nContent-Length: 5\r\n"),
     Fresh(kRequestDownload, "dflt.qep"), Outcome::Accept, 0, 5, "dflt.qep"},
    {"ClipIgnoresServerName", Ok("Content-Disposition: attachment; filename=\"t.0\"\r\nContent-Length: 5\r\n"),
     Fresh(kRequestClip, "clip2.mp3"), Outcome::Accept, 0, 5, "clip2.mp3"},
};

// Each row's name becomes its test name, so names must be unique and valid as identifiers.
INSTANTIATE_TEST_SUITE_P(Headers, ResponseHeaderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Names a server may not give a downloaded file: the download folder's own
// files in any letter case, separators, and names too long to keep.
TEST(UsableFileNameTest, Table) {
    // One expected answer per name. The name is printed when a row fails, so the failing row can
    // be found.
    struct Case {
        const char* name;
        bool usable;
    };
    // The table shows that case does not help: "T.4", "CLIP12.MP3" and "QelNet.Tmp" are refused
    // like their lower-case forms. Path separators, a leading dot, the empty name and the
    // 20-character name are refused too.
    const Case cases[] = {
        {"unit1.qep", true},      {"t.9", true},           {"clips.qel", true},
        {"t.0", false},           {"t.8", false},          {"T.4", false},
        {"clip0.mp3", false},     {"CLIP12.MP3", false},   {"clip.mp3", false},
        {"qelnet.cfg", false},    {"QelNet.Tmp", false},   {"../x.qep", false},
        {"a\\b.qep", false},      {".hidden", false},      {"", false},
        {"abcdefghijklmnop.qel", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsUsableFileName(c.name), c.usable) << c.name;
}

// Only length is set; every other header field keeps HeaderLines' defaults.
netserver::HeaderLines LengthOnly(std::uint64_t length) {
    netserver::HeaderLines lines;
    lines.length = length;
    return lines;
}

TEST(ResponseHeaderSplitTest, AHeaderArrivingInPiecesIsReadWhenTheBlankLineArrives) {
    const std::string whole = netserver::WriteReplyHeader(LengthOnly(4)) + "BODY";
    // The header is complete once the four bytes of CRLFCRLF have arrived, that is after blank + 4
    // bytes.
    const std::size_t blank = whole.find("\r\n\r\n");
    // Each proper prefix is parsed on its own. If blank were 40, prefixes up to 43 bytes must give
    // NeedMore and from 44 bytes on Accept, even with only part of the body present.
    for (std::size_t end = 1; end < whole.size(); ++end) {
        const HeaderVerdict verdict = ParseResponseHeader(
            {reinterpret_cast<const std::uint8_t*>(whole.data()), end}, Fresh());
        EXPECT_EQ(verdict.outcome, end < blank + 4 ? Outcome::NeedMore : Outcome::Accept) << end;
    }
}

}  // namespace
}  // namespace vane
