// Text layouts measured by a font of fixed, known metrics, and generated
// texts to lay out: Latin words with apostrophes and punctuation, Chinese
// runs, Korean syllables (wider than a Chinese character), line feeds and
// words longer than any line.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/core/test_device.h"
#include "tests/ui/text_fixtures.h"
#include "ui/text_layout.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"

namespace vane::testing {

// Advances of the metric font.
constexpr int kControlWidth = 0;  // below U+0020
constexpr int kSpaceWidth = 4;
constexpr int kLatinWidth = 6;    // every other printable ASCII character
constexpr int kWWidth = 9;        // "W", the widest Latin letter
constexpr int kCjkWidth = 12;     // Chinese characters and full-width forms
constexpr int kHangulWidth = 16;  // Korean syllables
constexpr int kOtherWidth = 8;

constexpr int MetricWidth(char16_t c) {
    if (c < 0x20) return kControlWidth;
    if (c == u' ') return kSpaceWidth;
    if (c == u'W') return kWWidth;
    if (c < 0x7F) return kLatinWidth;
    if ((c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0xFF00 && c <= 0xFFEF))
        return kCjkWidth;
    if (c >= 0xAC00 && c <= 0xD7A3) return kHangulWidth;
    return kOtherWidth;
}

// One proportional font over U+0001 - U+FFFE with the advances above; every
// glyph is the same one-row bar.
inline const std::vector<std::uint8_t>& MetricFontTable() {
    static const std::vector<std::uint8_t> table = [] {
        constexpr char16_t kFirst = 0x0001;
        constexpr char16_t kEnd = 0xFFFF;
        std::vector<std::uint8_t> block;
        for (char32_t c = kFirst; c < kEnd; ++c) {
            const int advance = MetricWidth(static_cast<char16_t>(c));
            const int width = advance == 0 ? 0 : advance - 1;
            block.push_back(static_cast<std::uint8_t>(width << 4));
            block.push_back(1);  // one row at glyph offset 0
            block.push_back(0);
        }
        block.push_back(0xFF);
        block.push_back(0xFF);
        return MakeFontTable({{5, 12, 12, font_flag::kProportional, kFirst, kEnd, block}});
    }();
    return table;
}

// A text painter that measures with the metric font alone.
inline void UseMetricFont(TextPainter& painter) {
    EXPECT_TRUE(ParseFontTable(MetricFontTable(), painter.fonts, painter.fontCount));
    painter.fontTable = MetricFontTable();
    painter.fontMode = 0;
    painter.currentFont = 0;
    SetFontPixelSize(painter, 12);
}

// Width of a text in the metric font, counted here rather than measured.
inline int MetricTextWidth(std::u16string_view text) {
    int width = 0;
    for (char16_t c : text) width += MetricWidth(c);
    return width;
}

// A layout of 16-pixel lines with a line table, measured by the metric font.
struct MetricLayout {
    explicit MetricLayout(int width = 120, std::uint32_t capacity = 2048) {
        EXPECT_TRUE(CreateTextLayout(device.host, layout, capacity));
        UseMetricFont(painter);
        layout.width = static_cast<std::int16_t>(width);
        layout.height = 160;
        layout.top = 20;
        layout.left = 4;
        layout.lineHeight = 16;
        layout.linesPerPage = 10;
        layout.cjkWidth = kCjkWidth;
        layout.latinWidth = kWWidth;
    }

    // Lays out texts: the built-in runs point at them, nothing is laid out.
    void Start(std::u16string_view text1, std::u16string_view text2 = {}) {
        SetLayoutText(layout, WhichText::kText1, text1);
        SetLayoutText(layout, WhichText::kText2, text2);
        Reset(layout, &painter);
    }

    std::u16string Line(std::uint32_t line) const {
        LinePosition position;
        if (!PositionOfLine(layout, line, position) || !position.text) return {};
        return {position.text, position.count};
    }

    std::uint8_t Byte(std::uint32_t line) const { return layout.lines[line]; }

    TestDevice device;
    TextPainter painter;
    TextLayout layout;
};

// A word of letters, now and then with an apostrophe before its last one.
inline std::u16string RandomLatinWord(std::mt19937& random, std::size_t maxLength) {
    static constexpr std::u16string_view kLetters = u"abcdefghijklmnopqrstuvwxyzWWi";
    std::uniform_int_distribution<std::size_t> length(1, maxLength);
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    std::u16string word;
    for (std::size_t n = length(random); n > 0; --n) word += kLetters[letter(random)];
    if (word.size() > 2 && random() % 5 == 0) word.insert(word.size() - 1, 1, u'\'');
    return word;
}

// Mixed text of about length characters.
inline std::u16string RandomMixedText(std::mt19937& random, std::size_t length) {
    static constexpr std::u16string_view kPunctuation = u",.!?;:'\"-()[]0123456789";
    std::u16string text;
    while (text.size() < length) {
        switch (random() % 12) {
        case 0:
        case 1: {
            const std::size_t n = 1 + random() % 20;
            for (std::size_t i = 0; i < n; ++i)
                text += static_cast<char16_t>(0x4E00 + random() % 0x51A5);
            break;
        }
        case 2:
            for (std::size_t n = 1 + random() % 4; n > 0; --n)
                text += static_cast<char16_t>(0xAC00 + random() % 11172);
            break;
        case 3: text += kPunctuation[random() % kPunctuation.size()]; break;
        case 4: text += random() % 3 ? u'\n' : u'\t'; break;
        case 5: text += RandomLatinWord(random, 80); break;  // may be longer than any line
        default:
            text += RandomLatinWord(random, 10);
            text += u' ';
            break;
        }
    }
    return text;
}

// Splits a total into pieces of 0 to maxPiece characters.
inline std::vector<std::uint32_t> RandomPieces(std::mt19937& random, std::size_t total,
                                               std::uint32_t maxPiece) {
    std::vector<std::uint32_t> pieces;
    for (std::size_t used = 0; used < total;) {
        const std::uint32_t piece = static_cast<std::uint32_t>(random() % (maxPiece + 1));
        pieces.push_back(piece);
        used += piece;
    }
    return pieces;
}

}  // namespace vane::testing
