// The text screen at VGA on the headless host: moving the reading line
// within the page (only its two rows repainted) against a full repaint, the
// full repaint against one fill and copy of the back buffer, and a search
// through a reading course of about 1 MB of text against a plain substring
// scan of the same texts in memory.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/against_floor.h"
#include "bench/bench_device.h"
#include "core/app_context.h"
#include "core/config_file.h"
#include "core/main_window.h"
#include "core/startup.h"
#include "course/course_ref.h"
#include "library/open_courseware.h"
#include "platform/gfx/device_context.h"
#include "platform/headless/headless_host.h"
#include "platform/posix/posix_files.h"
#include "screens/text/search_list.h"
#include "screens/text/text_screen.h"
#include "tools/qelgen/text_builder.h"
#include "ui/selection_popup.h"

namespace vane {
namespace {

constexpr std::size_t kChapters = 10;
constexpr std::size_t kChapterBytes = 100 * 1024;  // both texts, UTF-16
constexpr std::u16string_view kQuery = u"notebook";

// Sentences of common words and their translations; every 40th sentence
// names the notebook, so a course-wide search stays under 200 hits.
qelgen::TextChapterPlan Chapter(std::size_t number, std::vector<std::u16string>& texts) {
    static constexpr std::u16string_view kWords[] = {
        u"the", u"learner", u"reads", u"a", u"story", u"about", u"morning", u"in", u"London",
        u"and", u"listens", u"to", u"every", u"sentence", u"twice", u"before", u"she", u"writes"};
    static constexpr std::u16string_view kChinese = u"学习者阅读一个关于伦敦早晨的故事并且每个句子听两遍";
    qelgen::TextChapterPlan chapter;
    chapter.title = u"Chapter " + std::u16string(1, static_cast<char16_t>(u'A' + number));
    std::uint32_t seed = 977 + static_cast<std::uint32_t>(number);
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    std::size_t bytes = 0;
    for (std::size_t i = 0; bytes < kChapterBytes; ++i) {
        std::u16string english;
        for (std::uint32_t n = 8 + next(20); n > 0; --n) {
            if (!english.empty()) english += u' ';
            english += kWords[next(std::size(kWords))];
        }
        if (i % 40 == 0) english += u" in her notebook";
        english += u". ";
        std::u16string chinese;
        for (std::uint32_t n = 10 + next(40); n > 0; --n)
            chinese += kChinese[next(static_cast<std::uint32_t>(kChinese.size()))];
        chinese += u'。';
        bytes += 2 * (english.size() + chinese.size());
        texts.push_back(english);
        texts.push_back(chinese);
        chapter.sentences.push_back({std::move(english), std::move(chinese), 0, 0});
    }
    return chapter;
}

// A device root in a temporary folder with the player set up on the
// headless host and a reading course open in it.
struct OpenTextScreen : bench::BenchDevice {
    explicit OpenTextScreen(const qelgen::TextCoursePlan& course) {
        std::filesystem::create_directories(root / "My Documents" / "Verbanta");
        const std::filesystem::path path = root / "My Documents" / "Verbanta" / "bench.qel";
        qelgen::CoursewarePlan container;
        container.title = u"Bench";
        Write(path, qelgen::BuildTextCourse(container, course).bytes);
        ready = SetUpMainWindow(ctx, u"");
        CourseRef ref;
        ready = ready && MakeCourseRef(files.Map().ToDevice(path), kCourseRefSlot, ref) &&
                OpenCourseware(ctx, ref, 0) == OpenCoursewareStatus::Opened;
        RenderBackBuffer(ctx);
    }

    int Key(std::uint32_t virtualKey) {
        UiEvent event;
        event.kind = UiEventKind::KeyDown;
        event.a = virtualKey;
        return host.Deliver(event);
    }
    void FullRepaint() {
        ctx.repaintFlags = repaint::kAll;
        RenderBackBuffer(ctx);
    }

    bool ready = false;
};

qelgen::TextCoursePlan BenchCourse(std::vector<std::u16string>& texts) {
    qelgen::TextCoursePlan course;
    for (std::size_t c = 0; c < kChapters; ++c) course.chapters.push_back(Chapter(c, texts));
    return course;
}

void BM_ReadingLineMoveAgainstFullRepaint(benchmark::State& state) {
    std::vector<std::u16string> texts;
    OpenTextScreen screen(BenchCourse(texts));
    if (!screen.ready) {
        state.SkipWithError("the course did not open");
        return;
    }
    for (int i = 0; i < 5; ++i) screen.Key(vk::Down);
    bool down = true;
    TimeAgainstFloor(
        state,
        [&] {
            screen.Key(down ? vk::Down : vk::Up);
            down = !down;
        },
        [&] { screen.FullRepaint(); });
}
BENCHMARK(BM_ReadingLineMoveAgainstFullRepaint)->Unit(benchmark::kMicrosecond);

void BM_FullRepaintAgainstFillAndCopy(benchmark::State& state) {
    std::vector<std::u16string> texts;
    OpenTextScreen screen(BenchCourse(texts));
    if (!screen.ready) {
        state.SkipWithError("the course did not open");
        return;
    }
    gfx::Surface& buffer = *screen.ctx.shell.backBuffer;
    gfx::DeviceContext& dc = *screen.ctx.shell.backBufferDc;
    std::vector<gfx::Pixel> copy(buffer.pixels.size());
    TimeAgainstFloor(
        state, [&] { screen.FullRepaint(); },
        [&] {
            gfx::FillRect(dc, {0, 0, buffer.width, buffer.height}, 0xFFFFFF);
            std::memcpy(copy.data(), buffer.pixels.data(), copy.size() * sizeof(gfx::Pixel));
            benchmark::DoNotOptimize(copy.data());
        });
}
BENCHMARK(BM_FullRepaintAgainstFillAndCopy)->Unit(benchmark::kMicrosecond);

void BM_SearchCourseAgainstSubstringScan(benchmark::State& state) {
    std::vector<std::u16string> texts;
    OpenTextScreen screen(BenchCourse(texts));
    AppContext& ctx = screen.ctx;
    // The list opens with its prompt, cancelled; then the whole course is
    // searched (the scope command's prompt is cancelled as well).
    if (!screen.ready || OpenSelectionPopup(ctx, kSearchList) != kRepaint) {
        state.SkipWithError("the search list did not open");
        return;
    }
    ctx.handlers.command(ctx, text_cmd::kCoursewareSearch);
    std::size_t bytes = 0;
    for (const std::u16string& text : texts) bytes += 2 * text.size();
    std::size_t scanned = 0;
    TimeAgainstFloor(
        state, [&] { RunSearch(ctx, kQuery); },
        [&] {
            scanned = 0;
            for (const std::u16string& text : texts)
                for (std::size_t at = text.find(kQuery); at != std::u16string::npos; at = text.find(kQuery, at + 1))
                    ++scanned;
            benchmark::DoNotOptimize(scanned);
        });
    state.counters["hits"] = ctx.selectionPopup ? ctx.selectionPopup->rowCount : 0;
    state.counters["scanned"] = static_cast<double>(scanned);
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SearchCourseAgainstSubstringScan)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vane
