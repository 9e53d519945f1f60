// Seeds for the listening course target: courses from our writer, in both
// layouts, with timed words on either text, pictures and chapters, and
// damaged variants of each: index sizes and counts that do not fit, records
// whose counts run past their end, wrong sub-block tags, cut files.
#include <string>

#include "fuzz/seed_writer.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/listen_builder.h"
#include "tools/qelgen/media.h"

namespace {

using vane::qelgen::Image;
using vane::qelgen::Layout;

// Six sentences, one per digit i from 0 to 5, each with start value 20 * i (0 up to 100), English
// and Chinese text carrying that digit, two note lines and a value of i % 3 that cycles 0, 1, 2.
// Each sentence also has two timed words whose times step by 2000 per sentence, so sentence 3's
// words fall at 6000 and 6300. Two chapters are given, with 0 and 3, and two pictures: one opens
// with the PNG signature bytes and one is just two bytes.
vane::qelgen::ListenCoursePlan Course(bool inText1) {
    vane::qelgen::ListenCoursePlan course;
    course.currentSentence = 2;
    course.timedWords = true;
    course.timedWordsInText1 = inText1;
    for (std::uint16_t i = 0; i < 6; ++i) {
        // A single digit character, which works because i stays below ten.
        const std::u16string n(1, static_cast<char16_t>(u'0' + i));
        course.sentences.push_back({static_cast<std::uint16_t>(20 * i), u"Sentence " + n + u" is here",
                                    u"第" + n + u"句", {u"note", u"more " + n},
                                    static_cast<std::uint16_t>(i % 3), {{0, 4, 200, 2000u * i}, {1, 2, 100, 2000u * i + 300}}});
    }
    course.chapters = {{u"One", 0}, {u"Two", 3}};
    course.pictures = {vane::qelgen::Bytes{0x89, 'P', 'N', 'G'}, vane::qelgen::Bytes{1, 2}};
    return course;
}

// Only the embedded layout gets a silent MP3 in front, so the course data starts after other bytes
// rather than at offset 0.
Image Build(Layout layout, bool inText1) {
    vane::qelgen::CoursewarePlan plan;
    plan.layout = layout;
    plan.workSize = 4096;
    if (layout == Layout::Embedded) plan.prefix = vane::qelgen::SilentMp3(1);
    return vane::qelgen::BuildListenCourse(plan, Course(inText1));
}

// Writes four whole courses, both layouts each with timed words on text 1 or on text 2, and twelve
// damaged copies of each. For example, the embedded course with timed words on text 1 gives
// embedded-text1.qel and embedded-text1-tag.qel. Because write is called before && ok, every seed
// is still attempted after one write fails.
bool WriteSeeds(const vane::fuzz::SeedSink& write) {
    namespace q = vane::qelgen;
    bool ok = true;
    for (const Layout layout : {Layout::Plain, Layout::Embedded}) {
        for (const bool inText1 : {false, true}) {
            const std::string name = std::string(layout == Layout::Plain ? "plain" : "embedded") +
                                     (inText1 ? "-text1" : "-text2");
            const Image image = Build(layout, inText1);
            ok = write(name + ".qel", image.bytes) && ok;
            // Each damage is applied to its own copy of the clean image, so no seed carries
            // another seed's damage.
            const auto damaged = [&](const char* what, auto damage) {
                Image copy = image;
                damage(copy);
                ok = write(name + "-" + what + ".qel", copy.bytes) && ok;
            };
            damaged("index-small", [](Image& i) { q::SetU16(i, "index_size", 10); });
            // 0xFFF0 is close to the largest 16-bit value, far beyond the size of the whole file.
            damaged("index-large", [](Image& i) { q::SetU16(i, "index_size", 0xFFF0); });
            // 0x4000 sentences against the six that are actually written.
            damaged("sentences", [](Image& i) { q::SetU16(i, "sentence_count", 0x4000); });
            damaged("chapters", [](Image& i) { q::SetU8(i, "chapter_count", 255); });
            damaged("first-sentence", [](Image& i) { q::SetU16(i, "chapter_table", 900, 2); });
            damaged("record-zero", [](Image& i) { q::SetU16(i, "entry_1", 0, 2); });
            damaged("record-long", [](Image& i) { q::SetU16(i, "entry_3", 0xFFFF, 2); });
            damaged("text-counts", [](Image& i) { q::SetU8(i, "record_2", 200); });
            damaged("note-lines", [](Image& i) { q::SetU8(i, "record_4", 250, 2); });
            damaged("tag", [](Image& i) { q::SetU8(i, "timed_1", 'x', 2); });
            damaged("timed-count", [](Image& i) { q::SetU8(i, "timed_0", 255, 4); });
            // The file ends five bytes into record_3, in the middle of a record.
            damaged("cut", [](Image& i) { q::Truncate(i, i.At("record_3") + 5); });
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) { return vane::fuzz::RunSeeder(argc, argv, WriteSeeds); }
