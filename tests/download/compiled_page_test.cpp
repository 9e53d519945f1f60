/*
 * Checks ParseCompiledPage against pages that qelgen's PageBuilder writes, by reading back the
 * CompiledPage's items, pictures, title, user id and colours. A damaged byte stream must give an
 * empty page. The line cases show which field counts, string indices and types a line may have.
 * The limit cases show that items, pictures and page lines beyond the caps are dropped without
 * failing the page.
 */
#include "download/compiled_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/qelgen/page_builder.h"

namespace vane {
namespace {

using qelgen::PageBuilder;
using qelgen::Rgb;

// Picture heights are divided by this, so a picture 100 high spans 100 / 25 + 1 = 5 lines.
constexpr int kLineHeight = 25;

// Finishes the builder into bytes and parses them with the shared line height, so a test only has
// to build.
CompiledPage Parse(const PageBuilder& builder) { return ParseCompiledPage(builder.Finish(), kLineHeight); }

// Gathers each item's line type in page order, so one comparison checks both which lines became
// items and their order.
std::vector<std::uint8_t> LineTypes(const CompiledPage& page) {
    std::vector<std::uint8_t> types;
    for (const auto& item : page.items) types.push_back(item.lineType);
    return types;
}

// A page with one link, then whatever the case changes.
std::vector<std::uint8_t> OneLinkPage(bool bareCr = false) {
    PageBuilder b;
    // With bareCr the builder ends lines with CR alone, and the parser must accept that as well as
    // CR LF.
    b.UseBareCarriageReturns(bareCr);
    b.Link({0, 0, 255}, 0, 1, u"link", "/client/x.jsp");
    return b.Finish();
}

struct DamageCase {
    const char* name;
    std::function<void(std::vector<std::uint8_t>&)> damage;
};

class DamagedPage : public ::testing::TestWithParam<DamageCase> {};

// Each case damages a valid one-link page. A rejected page has no items and firstBodyItem -1,
// never a partial parse.
TEST_P(DamagedPage, HasNoItems) {
    auto bytes = OneLinkPage();
    GetParam().damage(bytes);
    const auto page = ParseCompiledPage(std::move(bytes), kLineHeight);
    EXPECT_TRUE(page.items.empty());
    EXPECT_EQ(page.firstBodyItem, -1);
}

// Changing byte 2 breaks the magic. Byte 3 set to 0 or 1, or byte 4 set to 255, must fail. Byte 3
// set to 254 with the page cut to 40 bytes must also fail, so lengths are checked against the
// bytes actually present. Cutting the page to three bytes, or to 4 + 2 + 2 * 6 bytes, leaves too
// little to parse.
INSTANTIATE_TEST_SUITE_P(
    Pages, DamagedPage,
    ::testing::Values(
        DamageCase{"BadMagic", [](auto& b) { b[2] = 'l'; }},
        DamageCase{"ZeroStrings", [](auto& b) { b[3] = 0; }},
        DamageCase{"OddStrings", [](auto& b) { b[3] = 1; }},
        DamageCase{"StringTableLongerThanPage", [](auto& b) { b[4] = 255; }},
        DamageCase{"LengthTableLongerThanPage", [](auto& b) { b[3] = 254; b.resize(40); }},
        DamageCase{"NoDollarBehindStrings", [](auto& b) { b[4 + 2 + 2 * (4 + 1 + 0 + 1)] = '#'; }},
        DamageCase{"JustTheMagic", [](auto& b) { b.resize(3); }},
        DamageCase{"EndsAtTheStrings", [](auto& b) { b.resize(4 + 2 + 2 * 6); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The link's {0, 0, 255} becomes 0xFF0000 because the first component lands in the lowest byte.
// Both line endings must give that colour, the text and the URL.
TEST(CompiledPage, LinesEndAtCrWithOrWithoutLf) {
    for (bool bare : {false, true}) {
        const auto page = ParseCompiledPage(OneLinkPage(bare), kLineHeight);
        ASSERT_EQ(page.items.size(), 1u) << bare;
        EXPECT_EQ(page.items[0].url, "/client/x.jsp");
        EXPECT_EQ(page.items[0].text, u"link");
        EXPECT_EQ(page.items[0].colour, 0xFF0000u);
    }
}

struct LineCase {
    const char* name;
    std::vector<std::string> fields;
    bool taken;
};

class PageLine : public ::testing::TestWithParam<LineCase> {};

// Adds one string, then the line under test, then an empty body line. A taken line gives two
// items, while an ignored one leaves only the empty line.
TEST_P(PageLine, IsTakenOrIgnored) {
    PageBuilder b;
    b.String(u"text");  // string 0
    b.Line(GetParam().fields);
    b.EmptyLine();  // a body line behind it, so that the page is never empty
    const auto page = Parse(b);
    EXPECT_EQ(page.items.size(), GetParam().taken ? 2u : 1u);
}

// Type 26 needs exactly 8 fields and type 27 exactly 11. A string index of 2 is refused when only
// string 0 was added. 261 would be 5 if cut to a byte, yet the line is ignored. A picture of
// height 0 is dropped. Type 4 is taken with any content up to 20 fields in all.
INSTANTIATE_TEST_SUITE_P(
    Lines, PageLine,
    ::testing::Values(LineCase{"Link", {"26", "0", "0", "0", "0", "0", "0", "/a"}, true},
                      LineCase{"LinkWithElevenFields", {"26", "0", "0", "0", "0", "0", "0", "/a", "1", "2", "3"}, false},
                      LineCase{"LinkOnBackground", {"27", "0", "0", "0", "0", "0", "0", "/a", "1", "2", "3"}, true},
                      LineCase{"LinkOnBackgroundWithTenFields", {"27", "0", "0", "0", "0", "0", "0", "/a", "1", "2"}, false},
                      LineCase{"StringIndexAtN", {"26", "0", "0", "0", "0", "0", "2", ""}, false},
                      LineCase{"EmptyString", {"22", "0", "0", "0", "1"}, false},
                      LineCase{"CentredText", {"22", "0", "0", "0", "0"}, true},
                      LineCase{"TypeThatNarrowsToFive", {"261", "0", "0", "0", "0"}, false},
                      LineCase{"UnknownType", {"7", "0"}, false},
                      LineCase{"PictureOfHeightZero", {"21", "1", "10", "0", "/p.png"}, false},
                      LineCase{"DownloadStatusOfAnyCount", {"4", "x", "y"}, true},
                      LineCase{"TwentyFields", {"4", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                                "13", "14", "15", "16", "17", "18", "19"}, true},
                      LineCase{"TwentyOneFields", {"4", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11",
                                                   "12", "13", "14", "15", "16", "17", "18", "19", "20"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Title, user id, background and font style set page fields without adding items, so only five
// lines become items: 6, 23, 20, 26 and 27.
TEST(CompiledPage, RoundTripsEveryLineType) {
    PageBuilder b;
    b.Title(u"标题");
    b.UserId("user_7-x");
    b.Background({1, 2, 3});
    b.FontStyle(2);
    b.StatusText({9, 8, 7}, u"status", {4, 5, 6});
    b.CentredText({255, 0, 0}, u"centre", {0, 255, 0});
    b.EmptyLine();
    b.Link({0, 0, 0}, 3, 10, u"clip", "/c.mp3");
    b.Link({0, 0, 0}, 0, 0, u"first\nsecond", "", {10, 20, 30});
    const auto page = Parse(b);

    ASSERT_TRUE(page.title.has_value());
    EXPECT_EQ(*page.title, u"标题");
    EXPECT_EQ(page.userId, "user_7-x");
    // Background {1, 2, 3} packs as 0x030201, with the first component in the lowest byte.
    EXPECT_EQ(page.background, 0x030201u);
    EXPECT_EQ(page.fontStyle, 2);
    EXPECT_EQ(LineTypes(page), (std::vector<std::uint8_t>{6, 23, 20, 26, 27}));
    EXPECT_EQ(page.statusItem, 0);
    EXPECT_EQ(page.firstBodyItem, 1);
    EXPECT_EQ(page.items[0].background, 0x060504u);
    EXPECT_EQ(page.items[0].colour, 0x070809u);
    EXPECT_EQ(page.items[1].backgroundField, 5);
    const auto& clip = page.items[3];
    EXPECT_EQ(clip.icon, 3);
    EXPECT_EQ(clip.linkType, kLinkClip);
    EXPECT_EQ(clip.state, PageItemState::Focusable);
    const auto& multi = page.items[4];
    EXPECT_EQ(multi.backgroundField, 8);
    EXPECT_EQ(multi.background, 0x1E140Au);
    // "first\nsecond" is 5 + 1 + 6 = 12 characters, and 5 of them come before the line feed.
    EXPECT_EQ(multi.textLength, 12);
    EXPECT_EQ(multi.firstLineLength, 5);
    EXPECT_EQ(multi.state, PageItemState::Focusable);  // a line feed without a URL
}

// 100 / 25 + 1 gives 5 lines, each an item whose picture is index 0, and the empty line makes the
// sixth item.
TEST(CompiledPage, PictureSpansHeightOverLineHeightPlusOne) {
    PageBuilder b;
    b.Picture(1, 80, 100, "/p.png");
    b.EmptyLine();
    const auto page = Parse(b);
    ASSERT_EQ(page.pictures.size(), 1u);
    EXPECT_EQ(page.pictures[0].lines, 5);
    EXPECT_EQ(page.pictures[0].url, "/p.png");
    EXPECT_EQ(page.items.size(), 6u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(page.items[i].picture, 0);
}

// Each picture 10 high takes one line. Only kMaxPagePictures are kept and the last kept is /p4, so
// the sixth picture is dropped.
TEST(CompiledPage, LimitsIgnoreWhatDoesNotFit) {
    PageBuilder b;
    for (int i = 0; i < 6; ++i) b.Picture(0, 10, 10, "/p" + std::to_string(i));
    const auto pictures = Parse(b);
    EXPECT_EQ(pictures.pictures.size(), kMaxPagePictures);
    EXPECT_EQ(pictures.pictures.back().url, "/p4");

    PageBuilder tall;
    tall.EmptyLine();
    // 60000 / 25 + 1 lines would pass the cap, so the picture gets only what is left after the
    // first empty line. The trailing empty line then no longer fits.
    tall.Picture(0, 10, 60000, "/tall");
    tall.EmptyLine();
    const auto clamped = Parse(tall);
    ASSERT_EQ(clamped.pictures.size(), 1u);
    EXPECT_EQ(clamped.pictures[0].lines, kMaxPageLines - 1);
    EXPECT_EQ(clamped.items.size(), kMaxPageLines);

    PageBuilder many;
    // The 100 type-4 lines put firstBodyItem at 100, so the item cap cuts only body lines.
    for (int i = 0; i < 100; ++i) many.Line({"4"});
    for (int i = 0; i < 300; ++i) many.EmptyLine();
    const auto full = Parse(many);
    EXPECT_EQ(full.items.size(), kMaxPageItems);
    EXPECT_EQ(full.items.size() - static_cast<std::size_t>(full.firstBodyItem), kMaxPageItems - 100);

    PageBuilder lines;
    for (int i = 0; i < 300; ++i) lines.EmptyLine();
    EXPECT_EQ(Parse(lines).items.size(), kMaxPageLines);
}

// 23 characters are kept and 24 are not. A slash or a space also leaves userId empty, while
// letters, digits, '-' and '_' pass.
TEST(CompiledPage, UserIdMustBeShortAndPlain) {
    struct Case {
        std::string id;
        bool taken;
    };
    for (const auto& c : {Case{std::string(23, 'a'), true}, Case{std::string(24, 'a'), false},
                          Case{std::string(40, 'b'), false}, Case{"a/b", false}, Case{"a b", false},
                          Case{"A-z_9", true}}) {
        PageBuilder b;
        b.UserId(c.id);
        EXPECT_EQ(Parse(b).userId, c.taken ? c.id : "") << c.id;
    }
}

// The title, item text and item URL must still read back from the page after the move.
TEST(CompiledPage, SurvivesAMove) {
    PageBuilder b;
    b.Title(u"ab");
    b.Link({0, 0, 0}, 0, 0, u"x", "/u");
    auto page = Parse(b);
    CompiledPage moved = std::move(page);
    EXPECT_EQ(*moved.title, u"ab");
    EXPECT_EQ(moved.items[0].text, u"x");
    EXPECT_EQ(moved.items[0].url, "/u");
}

}  // namespace
}  // namespace vane
