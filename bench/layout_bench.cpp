// A long chapter (about 200 KB of English sentences and their Chinese
// translations) laid out interleaved in the VGA reading view, against the
// font layer measuring every sentence once; and paged through from its
// first page to its last.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/against_floor.h"
#include "platform/gfx/system_font.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/posix_files.h"
#include "ui/fonts.h"
#include "ui/text_layout.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

// The VGA reading view: its normal font, width and height.
constexpr int kFontHeight = 18;
constexpr int kViewWidth = 455;
constexpr int kViewHeight = 487;
constexpr std::uint32_t kMainLayoutLines = 10240;
constexpr std::size_t kChapterBytes = 200 * 1024;

struct Chapter {
    std::array<std::u16string, 2> texts;
    std::vector<std::array<std::uint32_t, 2>> sentences;  // characters of each text
};

// Sentences of English words with the odd comma, each with a translation
// of common Chinese characters; a sentence's texts are at most 255 long.
Chapter MakeChapter() {
    static constexpr std::u16string_view kWords[] = {
        u"the",       u"learner",  u"reads",    u"a",       u"story",   u"about",   u"morning",
        u"in",        u"London",   u"and",      u"listens", u"to",      u"every",   u"sentence",
        u"twice",     u"before",   u"she",      u"doesn't", u"write",   u"new",     u"words",
        u"into",      u"her",      u"notebook", u"with",    u"care",    u"because", u"Wednesday",
        u"afternoon", u"lessons",  u"are",      u"short",   u"but",     u"they're", u"useful",
        u"for",       u"speaking", u"practice", u"when",    u"friends", u"visit",   u"from",
        u"abroad"};
    static constexpr std::u16string_view kChinese =
        u"学习者阅读一个关于伦敦早晨的故事并且每个句子听两遍然后她把新单词仔细写进笔记本因为星期三"
        u"下午的课很短但是对口语练习很有用当朋友从国外来访的时候我们一起去公园散步喝茶聊天";
    Chapter chapter;
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    while ((chapter.texts[0].size() + chapter.texts[1].size()) * 2 < kChapterBytes) {
        std::u16string english;
        for (std::uint32_t n = 6 + next(25); n > 0 && english.size() < 230; --n) {
            if (!english.empty()) english += next(8) == 0 ? u", " : u" ";
            english += kWords[next(std::size(kWords))];
        }
        english += u". ";
        std::u16string chinese;
        for (std::uint32_t n = 10 + next(70); n > 0; --n) {
            chinese += kChinese[next(static_cast<std::uint32_t>(kChinese.size()))];
            if (next(15) == 0) chinese += u'，';
        }
        chinese += u'。';
        chapter.sentences.push_back({static_cast<std::uint32_t>(english.size()),
                                     static_cast<std::uint32_t>(chinese.size())});
        chapter.texts[0] += english;
        chapter.texts[1] += chinese;
    }
    return chapter;
}

// The chapter, the VGA normal font measuring it and the main layout.
struct ReadingView {
    ReadingView()
        : files(posix::DevicePathMap(posix::DeviceRoots{})),
          host(files),
          chapter(MakeChapter()),
          engine(gfx::FontEngine::Create()),
          font(engine ? engine->OpenFont(kAppFontFace, kFontHeight) : nullptr) {
        if (!font) return;
        painter.measureFont = font.get();
        const FontMetrics metrics = MeasureFontMetrics(font.get(), kFontHeight);
        CreateTextLayout(host, layout, kMainLayoutLines);
        layout.left = 3;
        layout.top = 49;
        layout.width = kViewWidth;
        layout.height = kViewHeight;
        layout.lineHeight = metrics.cjkLineHeight;
        layout.linesPerPage = static_cast<std::uint16_t>(kViewHeight / metrics.cjkLineHeight);
        layout.cjkWidth = metrics.cjkWidth;
        layout.latinWidth = metrics.latinWidth;
        layout.flags = layout_flags::kInterleaved | layout_flags::kLineCursor;
        SetLayoutText(layout, WhichText::kText1, chapter.texts[0]);
        SetLayoutText(layout, WhichText::kText2, chapter.texts[1]);
        LayOut();  // every glyph measured once, so that both sides find them cached
    }

    void LayOut() {
        Reset(layout, &painter);
        for (const auto& sentence : chapter.sentences) {
            Append(layout, sentence[0], append_mode::kWordWrap, false);
            Append(layout, sentence[1], append_mode::kCharWrap, false);
        }
        Finish(layout);
    }

    // Every sentence of both texts measured once by the font layer.
    int MeasureSentences() {
        int width = 0;
        std::array<std::size_t, 2> at{};
        for (const auto& sentence : chapter.sentences) {
            for (int w = 0; w < 2; ++w) {
                std::uint8_t hint = 0;
                width += TextWidth(std::u16string_view(chapter.texts[w]).substr(at[w], sentence[w]),
                                   painter, &hint);
                at[w] += sentence[w];
            }
        }
        return width;
    }

    std::size_t Characters() const { return chapter.texts[0].size() + chapter.texts[1].size(); }

    posix::PosixFileSystem files;
    headless::HeadlessHost host;
    Chapter chapter;
    std::unique_ptr<gfx::FontEngine> engine;
    std::unique_ptr<gfx::SystemFont> font;
    TextPainter painter;
    TextLayout layout;
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void LayOutChapterAgainstMeasuring(benchmark::State& state) {
    ReadingView view;
    if (!view.font) {
        state.SkipWithError("no system font");
        return;
    }
    const FloorTimes times = TimeAgainstFloor(
        state,
        [&] {
            view.LayOut();
            benchmark::DoNotOptimize(view.layout.lineCount);
        },
        [&] { benchmark::DoNotOptimize(view.MeasureSentences()); });
    const double characters = static_cast<double>(view.Characters()) * state.iterations();
    state.counters["chars_per_s"] = characters / Seconds(times.measured);
    state.counters["characters"] = static_cast<double>(view.Characters());
    state.counters["lines"] = view.layout.lineCount;
}
BENCHMARK(LayOutChapterAgainstMeasuring)->Unit(benchmark::kMillisecond);

// Page down from the first page to the last, reading every shown line's
// position as a paint does.
void PageThroughChapter(benchmark::State& state) {
    ReadingView view;
    if (!view.font) {
        state.SkipWithError("no system font");
        return;
    }
    std::size_t pages = 0;
    for (auto _ : state) {
        ScrollTo(view.layout, 0, 0);
        pages = 0;
        do {
            ++pages;
            ShownLineWalk walk;
            std::uint32_t characters = 0;
            while (NextLineForDrawing(view.layout, walk)) characters += walk.position.count;
            benchmark::DoNotOptimize(characters);
        } while (Navigate(view.layout, nav_code::kPageDown).kind == nav_kind::kScrolled);
    }
    state.counters["pages"] = static_cast<double>(pages);
}
BENCHMARK(PageThroughChapter)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vane
