// Seeds of the task record: records as the program writes them, whole and
// cleared.
#include <algorithm>
#include <array>

#include "download/task_record.h"
#include "fuzz/seed_writer.h"

// Writes one record in the middle of a download and one cleared record.
int main(int argc, char** argv) {
    return vane::fuzz::RunSeeder(argc, argv, [](const vane::fuzz::SeedSink& sink) {
        vane::TaskRecord record;
        // Received is kept below total, as the fuzz target demands.
        record.total = 120000;
        record.received = 5000;
        record.inProgress = true;
        record.fileName = "lesson-01.qel";
        record.urlPath = "/d/get.qel?id=3&v=2";
        record.displayName = u"第一课 Lesson";
        const auto whole = vane::EncodeTaskRecord(record);
        record.ClearProgress();
        // The cleared seed starts as the whole record, and only its first kClearedTaskRecordSize
        // bytes are replaced by the cleared encoding, so later bytes keep the interrupted values.
        std::array<std::uint8_t, vane::kTaskRecordSize> cleared = whole;
        const auto head = vane::EncodeTaskRecord(record);
        std::copy(head.begin(), head.begin() + vane::kClearedTaskRecordSize, cleared.begin());
        return sink("interrupted", whole) && sink("cleared", cleared);
    });
}
