// Seeds for the word-drill target: drills from our writer in both layouts,
// new and with progress (due words, notes, words in every list), with notes
// and pictures, few and many words, and damaged variants of each.
#include <string>

#include "fuzz/seed_writer.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/demo_drill.h"
#include "tools/qelgen/drill_builder.h"
#include "tools/qelgen/media.h"

namespace {

using namespace vane::qelgen;

// Headwords run w0, w1, … and explanations 义0, 义1, …, with each ASCII digit widened to one UTF-16
// unit.
DrillPlan Words(std::size_t count, bool initialised) {
    DrillPlan plan;
    plan.initialised = initialised;
    plan.startMinute = 222400000;
    for (std::size_t i = 0; i < count; ++i) {
        DrillWordPlan word;
        const std::string n = std::to_string(i);
        word.headword = u"w" + std::u16string(n.begin(), n.end());
        word.explanation = u"义" + std::u16string(n.begin(), n.end());
        word.example1 = u"Ex.";
        word.translation1 = u"例。";
        word.phonetic = {'w', '@'};
        static const std::uint8_t kStates[] = {0x10, 0x00, 0x41, 0x23, 0x30, 0x14, 0x62, 0x08};
        // In an uninitialised plan every word gets 0x10. In an initialised plan the words cycle
        // through kStates by i % 8.
        word.state = initialised ? kStates[i % 8] : 0x10;
        // Only a state without bit 0x10 gets a review value: (100 + i) shifted left by 4, with i %
        // 7 in the low bits. Word 3 gets 103 × 16 + 3 = 1651.
        word.review = word.state & 0x10 ? 0 : static_cast<std::uint32_t>(100 + i) << 4 | (i % 7);
        // Words 1, 6, 11, … carry a two-line note.
        if (i % 5 == 1) word.notes = u"note\nline";
        plan.words.push_back(word);
    }
    return plan;
}

Image Build(const DrillPlan& drill, Layout layout, std::uint32_t workSize = 0) {
    CoursewarePlan plan;
    plan.courseType = 4;
    plan.title = u"Drill seed";
    plan.layout = layout;
    // A work size of 0 keeps the plan's own value. Only the 300-word seed sets one, 8192.
    if (workSize) plan.workSize = workSize;
    if (layout == Layout::Embedded) plan.prefix = SilentMp3(1);
    return BuildCourseware(plan, [&](ByteWriter& out) { WriteDrillBody(out, drill); });
}

bool WriteSeeds(const vane::fuzz::SeedSink& write) {
    bool ok = true;
    for (const Layout layout : {Layout::Plain, Layout::Embedded}) {
        const std::string suffix = layout == Layout::Plain ? "-plain.qel" : "-embedded.qel";
        // ok is read after each write, so a failed write does not stop the rest, and the result is
        // false if any write failed.
        ok = write("demo" + suffix, Build(DemoDrill(), layout).bytes) && ok;
        ok = write("new" + suffix, Build(Words(6, false), layout).bytes) && ok;
        ok = write("one" + suffix, Build(Words(1, true), layout).bytes) && ok;
        ok = write("none" + suffix, Build(Words(0, true), layout).bytes) && ok;
        ok = write("many" + suffix, Build(Words(300, true), layout, 8192).bytes) && ok;
        // The 24-word drill with progress is the base of every damaged seed below, and each damage
        // is made on its own copy.
        const Image progress = Build(Words(24, true), layout);
        ok = write("progress" + suffix, progress.bytes) && ok;

        Image zero = progress;
        SetU16(zero, "record_3", 0);
        ok = write("length-zero" + suffix, zero.bytes) && ok;
        Image overrun = progress;
        SetU8(overrun, "record_5", 250, 6);
        ok = write("texts-overrun" + suffix, overrun.bytes) && ok;
        Image notes = progress;
        SetU16(notes, "notes_1", 0x8000, 4);
        ok = write("notes-negative" + suffix, notes.bytes) && ok;
        Image count = progress;
        // With 0xFFFF words, the drill target's words + 3 probe exceeds 0xFFFF and is skipped.
        SetU16(count, "word_count", 0xFFFF);
        ok = write("word-count" + suffix, count.bytes) && ok;
        Image pictures = progress;
        SetU16(pictures, "drill_flags", 0xFFFF);
        ok = write("pictures" + suffix, pictures.bytes) && ok;
        Image cut = progress;
        // Truncate ends the file where the region named record_10 begins.
        Truncate(cut, progress.At("record_10"));
        ok = write("cut" + suffix, cut.bytes) && ok;
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) { return vane::fuzz::RunSeeder(argc, argv, WriteSeeds); }
