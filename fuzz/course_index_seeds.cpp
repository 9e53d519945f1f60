// Seeds for the course index target: indexes from our writer with series
// of two and three, a deleted record, a lone series member, the longest
// title and path, and damaged ones (cut short, a size too small, a count
// beyond the records).
#include <string>

#include "fuzz/seed_writer.h"
#include "tools/qelgen/course_index.h"
#include "tools/qelgen/damage.h"

namespace {

using vane::qelgen::IndexRecordPlan;
using vane::qelgen::IndexPlan;

IndexRecordPlan Record(std::uint8_t type, std::u16string title, std::u16string file,
                       std::uint8_t prefix = 0, std::uint16_t series = 0, std::uint16_t index = 0) {
    IndexRecordPlan record;
    record.courseType = type;
    record.title = std::move(title);
    record.path = u"\\My Documents\\Verbanta\\" + std::move(file);
    record.courseId = 500u + type;
    record.seriesPrefix = prefix;
    record.seriesId = series;
    record.seriesIndex = index;
    return record;
}

// Series 1 holds Unit-1 and Unit-2 with a prefix of 4 (Unit). Series 2 holds the three 新概念 titles
// with a prefix of 3 (新概念). Each series is numbered from 0 in library order, as the index target
// checks. Each prefix is shorter than its title, and Unit3 stands outside any series.
IndexPlan Library() {
    IndexPlan plan;
    plan.records = {
        Record(1, u"Unit-1", u"u1.qel", 4, 1, 0), Record(1, u"Unit-2", u"u2.qel", 4, 1, 1),
        Record(1, u"Unit3", u"u3.qel"),
        Record(2, u"新概念-一", u"n1.qel", 3, 2, 0), Record(2, u"新概念-二", u"n2.qel", 3, 2, 1),
        Record(2, u"新概念-三", u"n3.qel", 3, 2, 2),
        Record(3, u"Dictionary", u"dict.qel"), Record(7, u"Voices", u"voices.qel"),
    };
    return plan;
}

}  // namespace

int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& write) {
        const IndexPlan library = Library();
        bool ok = write("library", vane::qelgen::BuildCourseIndex(library).bytes);

        IndexPlan deleted = library;
        // Type 0 marks Unit-2 deleted and leaves Unit-1 as the only member of series 1, so this
        // one seed carries both cases.
        deleted.records[1].courseType = 0;
        ok = write("deleted-member", vane::qelgen::BuildCourseIndex(deleted).bytes) && ok;

        IndexPlan longest;
        // The path comes to 23 + 60 + 4 = 87 characters, and 40 is the largest title length the
        // index target accepts.
        longest.records = {Record(6, std::u16string(40, u'考'),
                                  std::u16string(87 - 23 - 4, u'p') + u".qel")};
        ok = write("longest", vane::qelgen::BuildCourseIndex(longest).bytes) && ok;

        vane::qelgen::Image cut = vane::qelgen::BuildCourseIndex(library);
        vane::qelgen::Truncate(cut, cut.At("record5.body") + 10);
        ok = write("cut", cut.bytes) && ok;

        IndexPlan small = library;
        small.records[2].size = 30;
        ok = write("small-size", vane::qelgen::BuildCourseIndex(small).bytes) && ok;

        IndexPlan counted = library;
        // A count of nine against the eight records in the plan.
        counted.count = 9;
        ok = write("count-beyond", vane::qelgen::BuildCourseIndex(counted).bytes) && ok;
        return ok;
    });
}
