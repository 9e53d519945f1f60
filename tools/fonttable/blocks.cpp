#include "tools/fonttable/blocks.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "ui/font_table.h"

namespace vane::fonttable {
namespace {

constexpr char32_t kFirstSyllable = 0xAC00;
// Upper parts are taken from a syllable whose final lies wholly below the
// baseline: ㄴ, then ㄹ, ㅁ, ㄱ, ㅇ, ㅂ, ㄷ.
constexpr std::initializer_list<int> kUpperReferenceFinals = {4, 8, 16, 1, 21, 17, 7};
// Finals are taken from under 으, whose flat vowel leaves them clear of it.
constexpr int kFinalReferenceUpper = 249;
constexpr int kFinalN = 4;

char32_t Syllable(int upper, int final) {
    return kFirstSyllable + static_cast<char32_t>(upper * kFinalsPerUpper + final);
}

// Copies image into a cell of width x rows at (x, y), cutting what falls out.
MonoImage Place(const MonoImage& image, int width, int rows, int x, int y) {
    MonoImage cell(width, rows);
    for (int r = 0; r < image.rows; ++r) {
        for (int c = 0; c < image.width; ++c) {
            const int cx = x + c;
            const int cy = y + r;
            if (image.At(c, r) && cx >= 0 && cx < width && cy >= 0 && cy < rows) cell.Set(cx, cy);
        }
    }
    return cell;
}

struct SyllableParts {
    std::vector<Contour> upper;  // initial and vowel
    std::vector<Contour> lower;  // final consonant
};

bool Encloses(const Contour& outer, const Contour& inner) {
    auto xRange = [](const Contour& c) {
        long lo = LONG_MAX;
        long hi = LONG_MIN;
        for (const FT_Vector& p : c.points) {
            lo = std::min(lo, static_cast<long>(p.x));
            hi = std::max(hi, static_cast<long>(p.x));
        }
        return std::make_pair(lo, hi);
    };
    const auto [outerLeft, outerRight] = xRange(outer);
    const auto [innerLeft, innerRight] = xRange(inner);
    return &outer != &inner && outer.yMin <= inner.yMin && outer.yMax >= inner.yMax &&
           outerLeft <= innerLeft && outerRight >= innerRight;
}

// Splits a syllable with a final consonant into its upper part and its
// final. In the Nanum designs only the final reaches below the baseline;
// a hole belongs where the contour around it does. Nullopt when the strokes
// of the parts run into one another.
std::optional<SyllableParts> SplitSyllable(const FontSource& font, char32_t code) {
    const std::vector<Contour> contours = font.Contours(code);
    SyllableParts parts;
    for (const Contour& contour : contours) {
        long yMin = contour.yMin;
        for (const Contour& other : contours) {
            if (Encloses(other, contour)) yMin = std::min(yMin, other.yMin);
        }
        (yMin < 0 ? parts.lower : parts.upper).push_back(contour);
    }
    const bool lowStays =
        std::all_of(parts.lower.begin(), parts.lower.end(),
                    [&](const Contour& c) { return c.yMax < font.UnitsPerEm() / 2; });
    if (parts.upper.empty() || parts.lower.empty() || !lowStays) return std::nullopt;
    return parts;
}

std::optional<std::vector<Contour>> UpperOf(const FontSource& font, int upper) {
    for (int t : kUpperReferenceFinals) {
        if (auto parts = SplitSyllable(font, Syllable(upper, t))) return parts->upper;
    }
    return std::nullopt;
}

// The final t under 으: the contours below the ones 으 is made of (as many
// as 으 has above the final ㄴ), when they lie wholly beneath them.
std::optional<std::vector<Contour>> FinalOf(const FontSource& font, int final) {
    const std::optional<SyllableParts> reference =
        SplitSyllable(font, Syllable(kFinalReferenceUpper, kFinalN));
    if (!reference) return std::nullopt;
    std::vector<Contour> contours = font.Contours(Syllable(kFinalReferenceUpper, final));
    const std::size_t upperCount = reference->upper.size();
    if (contours.size() <= upperCount) return std::nullopt;
    std::sort(contours.begin(), contours.end(),
              [](const Contour& a, const Contour& b) { return a.yMax > b.yMax; });
    long upperBottom = LONG_MAX;
    for (std::size_t i = 0; i < upperCount; ++i)
        upperBottom = std::min(upperBottom, contours[i].yMin);
    std::vector<Contour> lower(contours.begin() + static_cast<std::ptrdiff_t>(upperCount),
                               contours.end());
    for (const Contour& c : lower) {
        if (c.yMax >= upperBottom) return std::nullopt;
    }
    return lower;
}

struct Band {
    long top = LONG_MIN;
    long bottom = LONG_MAX;
    void Add(const std::vector<Contour>& contours) {
        for (const Contour& c : contours) {
            top = std::max(top, c.yMax);
            bottom = std::min(bottom, c.yMin);
        }
    }
};

std::vector<const Contour*> Pointers(const std::vector<Contour>& contours) {
    std::vector<const Contour*> out;
    for (const Contour& c : contours) out.push_back(&c);
    return out;
}

// Ink box of an image: first column, first row, and the sizes; none when blank.
struct InkBox {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = -1;
    int bottom = -1;
    bool Empty() const { return right < 0; }
};

InkBox FindInk(const MonoImage& image) {
    InkBox box;
    for (int r = 0; r < image.rows; ++r) {
        for (int c = 0; c < image.width; ++c) {
            if (!image.At(c, r)) continue;
            box.left = std::min(box.left, c);
            box.right = std::max(box.right, c);
            box.top = std::min(box.top, r);
            box.bottom = std::max(box.bottom, r);
        }
    }
    return box;
}

// A glyph of a proportional font cut to its ink.
struct Inked {
    MonoImage ink;
    int top = 0;  // baseline up to the first ink row
};

// Pixels by which a glyph may be drawn smaller than the rest of its font.
constexpr int kMostShrink = 3;

std::optional<Inked> RenderInk(const FontSource& font, char32_t ch, int ppem) {
    const std::optional<MonoGlyph> glyph = font.Render(ch, ppem);
    if (!glyph) return std::nullopt;
    const InkBox box = FindInk(glyph->image);
    if (box.Empty()) return std::nullopt;
    return Inked{Place(glyph->image, box.right - box.left + 1, box.bottom - box.top + 1, -box.left,
                       -box.top),
                 glyph->top - box.top};
}

}  // namespace

void BitWriter::Append(const MonoImage& image) {
    for (std::uint8_t pixel : image.pixels) {
        if (used_ == 8) {
            bytes_.push_back(0);
            used_ = 0;
        }
        if (pixel) bytes_.back() |= static_cast<std::uint8_t>(0x80 >> used_);
        ++used_;
    }
}

void BitWriter::EndGlyph() { used_ = 8; }

std::optional<std::vector<std::uint8_t>> ComposedKoreanBlock(const FontLibrary& library,
                                                             const FontSource& font, int pixelSize,
                                                             std::string& error) {
    const std::optional<ComposedLayout> layout = ComposedLayoutFor(pixelSize);
    if (!layout) {
        error = "no composed layout at this size";
        return std::nullopt;
    }
    const int s = pixelSize;
    // Full glyphs: the syllables without a final, hinted, on one baseline
    // that puts the tallest at the cell top.
    std::vector<MonoGlyph> full;
    int baseline = 0;
    int bottom = 0;
    for (int u = 0; u < kUpperGlyphs; ++u) {
        std::optional<MonoGlyph> glyph = font.Render(Syllable(u, 0), s);
        if (!glyph) {
            error = "a syllable does not render";
            return std::nullopt;
        }
        baseline = std::max(baseline, glyph->top);
        full.push_back(std::move(*glyph));
    }
    for (const MonoGlyph& g : full) bottom = std::max(bottom, baseline - g.top + g.image.rows);
    bottom = std::min(bottom, s);

    // Upper parts and finals from the outlines, each squeezed into its band
    // of the cell: upper parts from the top, finals down to where the full
    // glyphs end.
    std::vector<std::vector<Contour>> uppers;
    std::vector<std::vector<Contour>> finals;
    Band upperBand;
    Band finalBand;
    for (int u = 0; u < kUpperGlyphs; ++u) {
        std::optional<std::vector<Contour>> upper = UpperOf(font, u);
        if (!upper) {
            error = "a syllable's upper part cannot be told from its final";
            return std::nullopt;
        }
        upperBand.Add(*upper);
        uppers.push_back(std::move(*upper));
    }
    for (int t = 1; t < kFinalsPerUpper; ++t) {
        std::optional<std::vector<Contour>> final = FinalOf(font, t);
        if (!final) {
            error = "a final consonant cannot be told from its syllable";
            return std::nullopt;
        }
        finalBand.Add(*final);
        finals.push_back(std::move(*final));
    }
    const double xScale = static_cast<double>(s) / font.UnitsPerEm();
    const int finalInk = std::max(1, bottom - layout->upperRows);

    BitWriter bits;
    for (const MonoGlyph& g : full) {
        bits.Append(Place(g.image, s, s, g.left, baseline - g.top));
        bits.EndGlyph();
    }
    for (const std::vector<Contour>& upper : uppers) {
        bits.Append(RasterizeContours(library.FreeType(), Pointers(upper), s, layout->upperRows,
                                      xScale, upperBand.top, upperBand.bottom));
        bits.EndGlyph();
    }
    for (const std::vector<Contour>& final : finals) {
        const MonoImage ink = RasterizeContours(library.FreeType(), Pointers(final), s, finalInk,
                                                xScale, finalBand.top, finalBand.bottom);
        bits.Append(Place(ink, s, layout->finalRows, 0, 0));
        bits.EndGlyph();
    }
    if (bits.Bytes().size() != layout->BlockSize()) {
        error = "the composed block came out at the wrong size";
        return std::nullopt;
    }
    return bits.Bytes();
}

std::optional<std::vector<std::optional<CellGlyph>>> RenderCells(const FontSource& font,
                                                                 const std::vector<char32_t>& chars,
                                                                 int ppem, int cellRows) {
    std::vector<std::optional<Inked>> inked;
    int descent = 0;
    for (char32_t ch : chars) {
        if (ch == 0) {
            inked.emplace_back();
            continue;
        }
        std::optional<Inked> glyph = RenderInk(font, ch, ppem);
        if (!glyph) return std::nullopt;
        descent = std::max(descent, glyph->ink.rows - glyph->top);
        inked.push_back(std::move(glyph));
    }
    // The deepest descender reaches the cell bottom. A glyph that then rises
    // above the cell top (a capital with an accent) is drawn a little
    // smaller, rather than making the whole font smaller for it.
    const int baseline = cellRows - descent;
    std::vector<std::optional<CellGlyph>> cells;
    for (std::size_t i = 0; i < inked.size(); ++i) {
        std::optional<Inked>& g = inked[i];
        if (!g) {
            cells.emplace_back();
            continue;
        }
        for (int smaller = ppem - 1; g->top > baseline && smaller >= ppem - kMostShrink;
             --smaller) {
            g = RenderInk(font, chars[i], smaller);
            if (!g) return std::nullopt;
        }
        const int rowOffset = baseline - g->top;
        if (rowOffset < 0 || g->ink.width > 15 || rowOffset > 15 || g->ink.rows > 16 ||
            rowOffset + g->ink.rows > cellRows)
            return std::nullopt;
        cells.push_back(CellGlyph{std::move(g->ink), rowOffset});
    }
    return cells;
}

std::optional<std::vector<std::uint8_t>> ProportionalBlock(
    const std::vector<std::optional<CellGlyph>>& glyphs) {
    std::vector<std::uint8_t> entries;
    BitWriter bits;
    for (const std::optional<CellGlyph>& g : glyphs) {
        if (!g) {
            entries.insert(entries.end(), {0, 0, 0});
            continue;
        }
        const std::size_t offset = bits.Bytes().size();
        if (offset > 0xFFF) return std::nullopt;
        const int rows = g->ink.rows == 16 ? 0 : g->ink.rows;
        entries.push_back(static_cast<std::uint8_t>(g->ink.width << 4 | g->rowOffset));
        entries.push_back(static_cast<std::uint8_t>((offset >> 8) << 4 | rows));
        entries.push_back(static_cast<std::uint8_t>(offset & 0xFF));
        bits.Append(g->ink);
        bits.EndGlyph();
    }
    entries.insert(entries.end(), bits.Bytes().begin(), bits.Bytes().end());
    return entries;
}

std::optional<std::vector<std::uint8_t>> FittedProportionalBlock(
    const FontSource& font, const std::vector<char32_t>& chars,
    const std::vector<std::optional<CellGlyph>>& presets, int cellRows, std::size_t maxBytes,
    int& ppem) {
    for (ppem = cellRows; ppem >= cellRows / 2; --ppem) {
        auto cells = RenderCells(font, chars, ppem, cellRows);
        if (!cells) continue;
        for (std::size_t i = 0; i < presets.size() && i < cells->size(); ++i) {
            if (presets[i]) (*cells)[i] = presets[i];
        }
        auto block = ProportionalBlock(*cells);
        if (block && block->size() <= maxBytes) return block;
    }
    return std::nullopt;
}

}  // namespace vane::fonttable
