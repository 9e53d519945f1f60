// Seeds for the text course target: reading and sentence courses from our
// writer in both layouts, in 8-bit text and in UTF-16 wrapped at words and
// at any character, with folders, bookmarks, audio tables and long texts
// larger than their window, Chinese text with every mark the wraps keep off
// a line's ends, a course without folders whose level bytes are not the top
// level, and damaged variants: totals that do not agree, levels that name
// no folder, bookmarks beyond their slots, sentence tables that do not add
// up, offsets and lengths past the file.
#include <string>

#include "fuzz/marked_text.h"
#include "fuzz/seed_writer.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/text_builder.h"

namespace {

namespace q = vane::qelgen;

// In UTF-16 courses, two chapters more: the marked Chinese paragraphs as
// text 1 and as text 2.
q::TextCoursePlan Course(bool utf16) {
    q::TextCoursePlan course;
    course.currentChapter = 1;
    course.folders = {{u"Unit", q::kTopLevel}, {u"Part", 0}};
    q::TextChapterPlan sentences;
    sentences.title = u"Talk";
    sentences.level = 1;
    sentences.audio = true;
    for (std::uint32_t i = 0; i < 8; ++i) {
        const std::u16string n(1, static_cast<char16_t>(u'0' + i));
        sentences.sentences.push_back({u"We eat at " + n + u" o'clock.", u"我们" + n + u"点吃饭。", 1000 * i, 1000 * i + 900});
    }
    q::TextChapterPlan perLine = sentences;
    perLine.title = u"Lines";
    perLine.sentencePerLine = true;
    perLine.audio = false;
    perLine.savedPosition = 0x80000005;
    std::u16string text;
    for (int i = 0; i < 60; ++i) text += u"A paragraph that goes on and on with words.\r";
    q::TextChapterPlan foreign{u"Long", q::kTopLevel, false, false, 300, {}, text, false};
    q::TextChapterPlan chinese{u"中文", 0, false, false, 0, {}, u"很长的中文课文。\r第二段。\r", true};
    course.chapters = {sentences, perLine, foreign, chinese};
    if (utf16) {
        std::u16string marked;
        for (const std::u16string& paragraph : vane::fuzz::MarkedParagraphs()) marked += paragraph + u"\r";
        course.chapters.push_back({u"标点", q::kTopLevel, false, false, 0, {}, marked, false});
        course.chapters.push_back({u"标点二", q::kTopLevel, false, false, 0, {}, marked, true});
    }
    course.bookmarks = {{0, 12}, {2, 400}, {1, 0x80000003}};
    return course;
}

bool WriteSeeds(const vane::fuzz::SeedSink& write) {
    bool ok = true;
    for (const q::Layout layout : {q::Layout::Plain, q::Layout::Embedded}) {
        for (const std::uint8_t encoding : {std::uint8_t{0x02}, std::uint8_t{0x03}, std::uint8_t{0x83}}) {
            q::CoursewarePlan plan;
            plan.courseType = encoding == 0x02 ? 2 : 5;
            plan.encoding = encoding;
            plan.layout = layout;
            plan.workSize = 1600;  // a window of a few hundred characters
            if (layout == q::Layout::Embedded) plan.prefix = q::SilentMp3(1);
            const bool utf16 = (encoding & 0x0F) == 0x03;
            const q::Image image = q::BuildTextCourse(plan, Course(utf16));
            const std::string name = std::string(layout == q::Layout::Plain ? "plain-" : "embedded-") +
                                     std::to_string(encoding);
            ok = write(name + ".qel", image.bytes) && ok;
            q::TextCoursePlan flat = Course(utf16);
            flat.folders.clear();
            flat.levelsNameFolders = false;  // levels 1 and 0 kept, naming no folder
            ok = write(name + "-flat.qel", q::BuildTextCourse(plan, flat).bytes) && ok;
            const auto damaged = [&](const char* what, auto damage) {
                q::Image copy = image;
                damage(copy);
                ok = write(name + "-" + what + ".qel", copy.bytes) && ok;
            };
            damaged("titles", [](q::Image& i) { q::SetU8(i, "chapter_title_chars", 3); });
            damaged("level", [](q::Image& i) { q::SetU8(i, "chapter_1", 9, 6); });
            damaged("bookmarks", [](q::Image& i) { q::SetU8(i, "bookmark_count", 250); });
            damaged("bookmark-chapter", [](q::Image& i) { q::SetU8(i, "bookmark_chapters", 77); });
            damaged("sentence-lengths", [](q::Image& i) { q::SetU8(i, "data_0", 200); });
            damaged("sentence-count", [](q::Image& i) { q::SetU32(i, "chapter_0", 0x80000000, 8); });
            damaged("long-length", [](q::Image& i) { q::SetU32(i, "chapter_2", 0x7FFFFFFF, 12); });
            damaged("data-offset", [](q::Image& i) { q::SetU32(i, "chapter_3", 0xFFFFFFF0, 20); });
            damaged("saved", [](q::Image& i) { q::SetU32(i, "chapter_2", 0xFFFFFFFF); });
            damaged("cut", [](q::Image& i) { q::Truncate(i, i.At("data_2") + 40); });
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) { return vane::fuzz::RunSeeder(argc, argv, WriteSeeds); }
