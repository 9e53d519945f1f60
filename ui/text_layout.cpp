#include "ui/text_layout.h"

#include <algorithm>
#include <limits>

#include "platform/host.h"
#include "ui/text_layout_words.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

// A width and whether it took characters of the bitmap font.
struct Measured {
    int width = 0;
    bool bitmapRuns = false;
};

// Every measurement here is of at most kMaxPainterText characters.
Measured Measure(TextPainter* painter, std::u16string_view text) {
    if (!painter || text.empty()) return {};
    std::uint8_t hint = 0;
    const int width = TextWidth(text, *painter, &hint);
    return {width, hint != 0};
}

// The longest prefix of text whose width is at most limit, and its
// measure, when the whole text is known to be wider. Widths only grow
// with the characters, so the prefixes are searched by halves.
std::size_t FittingPrefix(TextPainter* painter, std::u16string_view text, int limit,
                          Measured& fit) {
    std::size_t fits = 0;
    std::size_t tooWide = text.size();
    fit = {};
    while (tooWide - fits > 1) {
        const std::size_t middle = fits + (tooWide - fits) / 2;
        const Measured m = Measure(painter, text.substr(0, middle));
        if (m.width <= limit) {
            fits = middle;
            fit = m;
        } else {
            tooWide = middle;
        }
    }
    return fits;
}

// The longest run of whole words from text's start that fits into limit;
// text is known to be wider and is itself a sequence of whole words.
std::size_t FittingWords(TextPainter* painter, std::u16string_view text, int limit, Measured& fit) {
    std::array<std::size_t, kMaxLineChars + 1> ends{};
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size() && count < ends.size();) {
        at += WordLength(text.substr(at));
        ends[count++] = at;
    }
    std::size_t fits = 0;  // index into ends + 1; 0: no word fits
    std::size_t tooWide = count;
    fit = {};
    while (tooWide - fits > 1) {
        const std::size_t middle = fits + (tooWide - fits) / 2;
        const Measured m = Measure(painter, text.substr(0, ends[middle - 1]));
        if (m.width <= limit) {
            fits = middle;
            fit = m;
        } else {
            tooWide = middle;
        }
    }
    return fits == 0 ? 0 : ends[fits - 1];
}

WhichText TextOfMode(int mode) {
    switch (mode) {
    case append_mode::kCharWrap:
    case append_mode::kWordStartWrap:
    case append_mode::kNoWrapText2: return WhichText::kText2;
    default: return WhichText::kText1;
    }
}

std::size_t Index(WhichText which) { return static_cast<std::size_t>(which); }

TextRun& CurrentRun(TextLayout& layout, WhichText which) {
    const std::size_t w = Index(which);
    if (layout.externalRuns[w].empty()) return layout.builtInRuns[w];
    return layout.externalRuns[w][layout.currentRun[w]];
}

bool Interleaved(const TextLayout& layout) {
    return (layout.flags & layout_flags::kInterleaved) != 0;
}

std::uint32_t OpenChars(const TextLayout& layout) {
    return layout.lines[layout.lineCount] & line_byte::kCount;
}

bool GrowTable(TextLayout& layout) {
    if (!layout.host ||
        layout.capacity > std::numeric_limits<std::uint32_t>::max() - kLineTableGrowth)
        return false;
    const std::uint32_t capacity = layout.capacity + kLineTableGrowth;
    auto block = layout.host->AllocateBlock(capacity);
    if (!block) return false;
    auto* lines = reinterpret_cast<std::uint8_t*>(block.get());
    std::copy_n(layout.lines, layout.lineCount + 1, lines);
    layout.storage = std::move(block);
    layout.lines = lines;
    layout.capacity = capacity;
    return true;
}

// Puts count characters of a text onto the open line, which has room for
// them. In an interleaved layout the line's mark says which text it holds;
// elsewhere the mark (a paragraph start) is left alone.
void Place(TextLayout& layout, std::uint32_t count, bool bitmapRuns, WhichText which) {
    std::uint8_t& line = layout.lines[layout.lineCount];
    std::uint8_t mark = line & line_byte::kMark;
    if (Interleaved(layout)) mark = which == WhichText::kText2 ? line_byte::kMark : 0;
    const bool bitmap = bitmapRuns || (line & line_byte::kBitmapRuns);
    line = static_cast<std::uint8_t>(((line & line_byte::kCount) + count) | mark |
                                     (bitmap ? line_byte::kBitmapRuns : 0));
}

// Characters the open line may still take, estimated with charWidth for
// each: at most its room, and at least one on an empty line however narrow
// it is. 0 when a line that holds characters has no room or width left.
std::size_t LineEstimate(const TextLayout& layout, int charWidth) {
    const std::uint32_t held = OpenChars(layout);
    const int estimate = layout.widthLeft / std::max(1, charWidth);
    if (held == kMaxLineChars || (estimate <= 0 && held > 0)) return 0;
    return std::min<std::size_t>(std::max(estimate, 1), kMaxLineChars - held);
}

// Lays out one text's characters from a run, keeping the run's count of
// laid-out characters in step with what went onto lines.
struct Placer {
    TextLayout& layout;
    TextRun& run;
    WhichText which;

    void Put(std::size_t count, const Measured& m) {
        Place(layout, static_cast<std::uint32_t>(count), m.bitmapRuns, which);
        layout.widthLeft -= m.width;
        run.laidOut += static_cast<std::uint32_t>(count);
    }
};

// Where a line cut at n inside a run of characters ends instead, so that it
// keeps the rules of Chinese line breaks (no closing mark starts a line, no
// opening mark ends one, no ellipsis or dash is broken), and in m the
// measure of what the line keeps. Characters up to joinLimit may join the
// line when they fit. 0 when what must go down begins rest on a line that
// holds characters: the line closes. n when nothing can be done.
std::size_t KeepLineBreakRules(const TextLayout& layout, std::u16string_view rest, std::size_t n,
                               std::size_t joinLimit, Measured& m) {
    const std::uint32_t held = OpenChars(layout);
    const std::size_t room = std::min<std::size_t>(joinLimit, kMaxLineChars - held);
    Measured joined;
    // Nothing past room can join the line, so the rules look no further.
    const std::size_t kept =
        KeepChineseLineBreakRules(rest.substr(0, room + 1), n, held > 0, [&](std::size_t end) {
            if (end > room) return false;
            joined = Measure(layout.painter, rest.substr(0, end));
            return joined.width <= layout.widthLeft;
        });
    if (kept > n)
        m = joined;
    else if (kept > 0 && kept < n)
        m = Measure(layout.painter, rest.substr(0, kept));
    return kept;
}

// Character wrap: each line takes chunks of (width left / CJK width)
// characters; in kWordStartWrap a chunk ends at a word start so that a word
// moves to the next line unless it began the line. Chinese punctuation
// keeps its line-break rules.
bool WrapChars(Placer p, std::u16string_view text, int mode) {
    TextLayout& layout = p.layout;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::uint32_t held = OpenChars(layout);
        const std::size_t est = LineEstimate(layout, layout.cjkWidth);
        if (est == 0) {
            if (!NewLine(layout)) return false;
            continue;
        }
        const std::u16string_view rest = text.substr(pos);
        std::size_t n = std::min(est, rest.size());
        const bool wordStarts = mode == append_mode::kWordStartWrap;
        if (wordStarts && n < rest.size()) {
            const int start = BreakAtWordStart(rest, n);
            if (start < 0 && held > 0) {
                if (!NewLine(layout)) return false;
                continue;
            }
            if (start > 0) n = static_cast<std::size_t>(start);
        }
        Measured m = Measure(layout.painter, rest.substr(0, n));
        if (m.width > layout.widthLeft) {
            // Characters wider than a Chinese one: take fewer.
            n = FittingPrefix(layout.painter, rest.substr(0, n), layout.widthLeft, m);
            if (wordStarts && n > 0) {
                const int start = BreakAtWordStart(rest, n);
                if (start > 0 && static_cast<std::size_t>(start) < n) {
                    n = static_cast<std::size_t>(start);
                    m = Measure(layout.painter, rest.substr(0, n));
                } else if (start < 0 && held > 0) {
                    n = 0;
                }
            }
            if (n == 0 && held > 0) {
                if (!NewLine(layout)) return false;
                continue;
            }
            if (n == 0) {
                n = 1;
                m = Measure(layout.painter, rest.substr(0, 1));
            }
        }
        n = KeepLineBreakRules(layout, rest, n, kMaxLineChars, m);
        if (n == 0) {
            if (!NewLine(layout)) return false;
            continue;
        }
        p.Put(n, m);
        pos += n;
    }
    return true;
}

// Cuts a word that has an empty line to itself: as much of it as fits, and
// never nothing.
std::size_t CutWord(TextLayout& layout, std::u16string_view word, Measured& m) {
    m = Measure(layout.painter, word);
    if (m.width <= layout.widthLeft) return word.size();
    const std::size_t n = FittingPrefix(layout.painter, word, layout.widthLeft, m);
    if (n > 0) return n;
    m = Measure(layout.painter, word.substr(0, 1));
    return 1;
}

// Where a line that would end at n, just before punctuation closing its
// last word, ends instead: behind the punctuation when it fits, else before
// that word, which moves down with it. 0 when the word began the text on a
// line that holds characters: it is tried on an empty line. Breaks at n as
// any other line when the punctuation would pass the line's 63 characters
// or the word cannot go down without being cut.
std::size_t KeepClosingPunctuation(const TextLayout& layout, std::u16string_view rest, std::size_t n,
                                   std::size_t room, Measured& m) {
    std::size_t end = n;
    while (end < rest.size() && IsClosingPunctuation(rest[end])) ++end;
    if (end > room) return n;
    const Measured withPunctuation = Measure(layout.painter, rest.substr(0, end));
    if (withPunctuation.width <= layout.widthLeft) {
        m = withPunctuation;
        return end;
    }
    std::size_t before = 0;
    for (std::size_t at = WordLength(rest); at > 0 && at < n; at += WordLength(rest.substr(at)))
        if (!ClosesWordAt(rest, at)) before = at;
    if (before > 0) {
        m = Measure(layout.painter, rest.substr(0, before));
        return before;
    }
    return OpenChars(layout) > 0 ? 0 : n;
}

// Characters of the whole words from rest's start up to the first word end
// past n (n < rest's size) where the rules of Chinese line breaks let a line
// end; at most limit.
std::size_t WordsThroughGroup(std::u16string_view rest, std::size_t n, std::size_t limit) {
    std::size_t end = n;
    do end += WordLength(rest.substr(end));
    while (end < limit && end < rest.size() && !MayBreakChineseLineAt(rest, end));
    return std::min(end, limit);
}

// Word wrap. Whole words are estimated with the width of "W", so that Latin
// text rarely needs a second measurement; what is placed is measured, and a
// line takes fewer words when they turn out wider than the estimate.
bool WrapWords(Placer p, std::u16string_view text) {
    TextLayout& layout = p.layout;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::uint32_t held = OpenChars(layout);
        const std::size_t room = kMaxLineChars - held;
        const std::size_t est = LineEstimate(layout, layout.latinWidth);
        if (est == 0) {
            if (!NewLine(layout)) return false;
            continue;
        }
        const std::u16string_view rest = text.substr(pos);
        // Words are looked at no further than the line could hold.
        const std::u16string_view ahead = rest.substr(0, room + 2);
        int fit = rest.size() <= est ? static_cast<int>(rest.size()) : FitWords(est, ahead);
        Measured m;
        if (fit < 0) {
            const std::size_t length = static_cast<std::size_t>(-fit);
            if (length <= room) {
                m = Measure(layout.painter, rest.substr(0, length));
                if (m.width <= layout.widthLeft) fit = static_cast<int>(length);
            }
        } else {
            m = Measure(layout.painter, rest.substr(0, static_cast<std::size_t>(fit)));
            if (m.width > layout.widthLeft)
                fit = static_cast<int>(
                    FittingWords(layout.painter, rest.substr(0, fit), layout.widthLeft, m));
        }
        if (fit <= 0) {
            // No whole word fits: it goes to a fresh line, and one longer
            // than a line is cut where Chinese punctuation allows.
            if (held > 0) {
                if (!NewLine(layout)) return false;
                continue;
            }
            const std::size_t word = std::min(WordLength(ahead), est);
            const std::size_t cut = CutWord(layout, rest.substr(0, word), m);
            const std::size_t n = KeepLineBreakRules(layout, rest, cut, kMaxLineChars, m);
            p.Put(n, m);
            pos += n;
            if (pos < text.size() && !NewLine(layout)) return false;
            continue;
        }
        std::size_t n = static_cast<std::size_t>(fit);
        if (ClosesWordAt(rest, n)) {
            n = KeepClosingPunctuation(layout, rest, n, room, m);
            if (n == 0) {
                if (!NewLine(layout)) return false;
                continue;
            }
        }
        // An opening mark before the next word goes down with it; no more
        // joins the line, so that the word stays whole.
        n = KeepLineBreakRules(layout, rest, n, n, m);
        if (n == 0) {
            if (!NewLine(layout)) return false;
            continue;
        }
        // A line still ending behind an opening mark holds nothing else it
        // could end after (a digit after the mark makes the mark a word of
        // its own): what the marks open joins them, and the line is filled
        // as with a word longer than it, cut where the rules allow.
        if (!MayBreakChineseLineAt(rest, n)) {
            const std::u16string_view opened = rest.substr(0, WordsThroughGroup(rest, n, room));
            n = KeepLineBreakRules(layout, rest, CutWord(layout, opened, m), kMaxLineChars, m);
        }
        // The space after the last word stays on this line.
        if (n < rest.size() && n < room && rest[n] == u' ') {
            m.width += Measure(layout.painter, rest.substr(n, 1)).width;
            ++n;
        }
        p.Put(n, m);
        pos += n;
    }
    return true;
}

bool NoWrap(Placer p, std::u16string_view text) {
    const std::size_t n = std::min<std::size_t>(text.size(), kMaxLineChars - OpenChars(p.layout));
    if (n == 0) return true;
    Measured m = Measure(p.layout.painter, text.substr(0, n));
    m.width = 0;  // the width left stays as it was
    p.Put(n, m);
    return true;
}

}  // namespace

std::uint8_t LineByte(const TextLayout& layout, std::uint32_t line) {
    return layout.lines && line < layout.capacity ? layout.lines[line] : 0;
}

WhichText TextOfLine(const TextLayout& layout, std::uint8_t lineByte) {
    if (Interleaved(layout))
        return (lineByte & line_byte::kMark) ? WhichText::kText2 : WhichText::kText1;
    return (layout.flags & layout_flags::kSingleText2) ? WhichText::kText2 : WhichText::kText1;
}

std::span<const TextRun> RunsOf(const TextLayout& layout, WhichText which) {
    const std::size_t w = Index(which);
    if (layout.externalRuns[w].empty()) return {&layout.builtInRuns[w], 1};
    const std::span<const TextRun> runs = layout.externalRuns[w];
    return runs.first(std::min<std::size_t>(runs.size(), layout.currentRun[w] + 1u));
}

bool CreateTextLayout(Host& host, TextLayout& layout, std::uint32_t capacity) {
    layout = TextLayout{};
    layout.host = &host;
    if (capacity == 0) return true;
    auto block = host.AllocateBlock(capacity);
    if (!block) return false;
    layout.lines = reinterpret_cast<std::uint8_t*>(block.get());
    layout.storage = std::move(block);
    layout.capacity = capacity;
    return true;
}

void FreeTextLayout(TextLayout& layout) { layout = TextLayout{}; }

void SetLayoutText(TextLayout& layout, WhichText which, std::u16string_view text) {
    layout.builtInRuns[Index(which)] = {text.data(), static_cast<std::uint32_t>(text.size()), 0,
                                        nullptr};
}

void Reset(TextLayout& layout, TextPainter* painter) {
    layout.painter = painter;
    layout.lineCount = 0;
    if (layout.lines) layout.lines[0] = 0;
    layout.widthLeft = layout.width;
    layout.firstVisibleLine = 0;
    layout.cursorRow = 0;
    layout.linesShown = 0;
    layout.charsBefore = {};
    layout.countedLine = 0;
    for (WhichText which : {WhichText::kText1, WhichText::kText2}) {
        layout.currentRun[Index(which)] = 0;
        CurrentRun(layout, which).laidOut = 0;
    }
}

bool AddRun(TextLayout& layout, std::u16string_view text, const void* attached, WhichText which) {
    const std::size_t w = Index(which);
    const std::span<TextRun> runs = layout.externalRuns[w];
    if (runs.empty()) return false;
    std::uint16_t& current = layout.currentRun[w];
    if (runs[current].laidOut > 0) {
        const std::size_t usable = std::min<std::size_t>(runs.size(), 0xFFFF);
        if (current + 1u >= usable) return false;
        ++current;
    }
    runs[current] = {text.data(), static_cast<std::uint32_t>(text.size()), 0, attached};
    return true;
}

bool Append(TextLayout& layout, std::uint32_t count, int mode, bool newParagraph) {
    if (mode < append_mode::kWordWrap || mode > append_mode::kNoWrapText2) return true;
    if (!layout.lines) return false;
    const WhichText which = TextOfMode(mode);
    TextRun& run = CurrentRun(layout, which);
    const std::uint32_t left = run.text && run.laidOut < run.length ? run.length - run.laidOut : 0;
    count = std::min(count, left);
    const bool interleaved = Interleaved(layout);

    // A line never holds characters of both texts.
    if (interleaved && OpenChars(layout) > 0 &&
        TextOfLine(layout, layout.lines[layout.lineCount]) != which && !NewLine(layout))
        return false;
    if (newParagraph && !interleaved) {
        if (OpenChars(layout) > 0 && !NewLine(layout)) return false;
        layout.widthLeft = layout.width - 2 * layout.cjkWidth;
    }
    const std::uint32_t firstLine = layout.lineCount;

    const std::u16string_view text =
        count ? std::u16string_view(run.text + run.laidOut, count) : std::u16string_view{};
    const Placer placer{layout, run, which};
    bool placed = true;
    switch (mode) {
    case append_mode::kWordWrap: placed = WrapWords(placer, text); break;
    case append_mode::kNoWrap:
    case append_mode::kNoWrapText2: placed = NoWrap(placer, text); break;
    default: placed = WrapChars(placer, text, mode); break;
    }

    if (interleaved) {
        if (placed && !(layout.flags & layout_flags::kKeepLineOpen) && OpenChars(layout) > 0)
            placed = NewLine(layout);
    } else if (newParagraph) {
        layout.lines[firstLine] |= line_byte::kMark;
    }
    return placed;
}

bool Break(TextLayout& layout, bool blankLine) {
    if (!layout.lines) return false;
    if (layout.lines[layout.lineCount] != 0 && !NewLine(layout)) return false;
    return !blankLine || NewLine(layout);
}

void Finish(TextLayout& layout) {
    if (!layout.lines) return;
    if (layout.lines[layout.lineCount] != 0) {
        // The entry after the open line is always there, so the last line
        // is kept even when the table cannot grow.
        if (!NewLine(layout) && layout.lineCount + 1 < layout.capacity)
            layout.lines[++layout.lineCount] = 0;
    } else if (layout.lineCount > 0 &&
               (layout.lines[layout.lineCount - 1] & line_byte::kCount) == 0) {
        layout.lines[--layout.lineCount] = 0;
    }
    if (layout.lineCount == 0) return;
    layout.firstVisibleLine = 0;
    layout.countedLine = 0;
    layout.charsBefore = {};
    layout.cursorRow = 0;
    layout.linesShown =
        static_cast<std::uint16_t>(std::min<std::uint32_t>(layout.linesPerPage, layout.lineCount));
}

void Truncate(TextLayout& layout, std::uint32_t fromLine, std::uint32_t lineCount,
              WhichText which) {
    const std::uint64_t end = std::uint64_t{fromLine} + lineCount;
    if (!layout.lines || end >= layout.lineCount) return;
    std::uint32_t kept = 0;
    for (std::uint32_t line = fromLine; line < end; ++line)
        kept += layout.lines[line] & line_byte::kCount;
    layout.lineCount = static_cast<std::uint32_t>(end);
    layout.lines[layout.lineCount] = 0;
    layout.widthLeft = layout.width;
    TextRun& run = CurrentRun(layout, which);
    run.laidOut = std::min(kept, run.length);
}

void SetShownLines(TextLayout& layout, int n) {
    const int lines = n == 0 ? layout.linesPerPage : n;
    const int height = layout.lineHeight * lines + 2;
    const int bottom = layout.top + layout.height;
    if (height >= bottom) return;
    layout.top = static_cast<std::int16_t>(bottom - height);
    layout.height = static_cast<std::int16_t>(height);
    if (n != 0 && layout.lineHeight != 0)
        layout.linesPerPage = static_cast<std::uint16_t>(height / layout.lineHeight);
}

std::uint32_t AddToLine(TextLayout& layout, std::uint32_t count, bool bitmapRuns) {
    if (!layout.lines) return 0;
    if (count == 0) {
        if (layout.lines[layout.lineCount] != 0) NewLine(layout);
        return 0;
    }
    const std::uint32_t added = std::min(count, kMaxLineChars - OpenChars(layout));
    const WhichText which = TextOfLine(layout, layout.lines[layout.lineCount]);
    // Outside interleaved layouts, a line counted onto here loses its
    // paragraph mark: a paragraph ending on its first line is drawn flush left.
    if (!Interleaved(layout)) layout.lines[layout.lineCount] &= ~line_byte::kMark;
    Place(layout, added, bitmapRuns, which);
    return added;
}

bool NewLine(TextLayout& layout) {
    if (!layout.lines) return false;
    const std::uint64_t next = std::uint64_t{layout.lineCount} + 1;
    if (next + 1 >= layout.capacity && !GrowTable(layout)) return false;
    layout.lineCount = static_cast<std::uint32_t>(next);
    layout.lines[layout.lineCount] = 0;
    layout.widthLeft = layout.width;
    layout.linesShown = 0;
    return true;
}

std::size_t FitChars(TextPainter& painter, int charWidth, std::u16string_view text, int width,
                     int* usedWidth) {
    const int perChar = std::max(1, charWidth);
    int left = width;
    std::size_t n = 0;
    while (n < text.size()) {
        if (left <= 0) break;
        const std::size_t chunk = std::min<std::size_t>(left / perChar, kMaxPainterText);
        if (chunk == 0) break;
        const std::u16string_view piece = text.substr(n, chunk);
        Measured m = Measure(&painter, piece);
        if (m.width > left) {
            n += FittingPrefix(&painter, piece, left, m);
            left -= m.width;
            break;
        }
        n += piece.size();
        left -= m.width;
    }
    if (usedWidth) *usedWidth = width - left;
    return n;
}

}  // namespace vane
