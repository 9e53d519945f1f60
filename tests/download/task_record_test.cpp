/*
 * Checks the fixed-size byte layout that EncodeTaskRecord writes and the checks DecodeTaskRecord
 * makes when reading it back. Total and received are little-endian 32-bit values at 0 and 4. The
 * name length is at 8 and the in-progress flag at 9. The file name starts at 12, the URL path at
 * 32 and the UTF-16 display name at 160. The damage table alters one field of a valid encoding per
 * case, and each altered record must be refused.
 */
#include "download/task_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/little_endian.h"

namespace vane {
namespace {

// A record mid-download with received below total. The display name mixes CJK and ASCII so that
// its UTF-16 storage is exercised.
TaskRecord Interrupted() {
    TaskRecord record;
    record.total = 120000;
    record.received = 5000;
    record.inProgress = true;
    record.fileName = "lesson-01.qel";
    record.urlPath = "/d/get.qel?id=3&v=2";
    record.displayName = u"第一课 Lesson";
    return record;
}

TEST(TaskRecordTest, AnInterruptedDownloadReadsBackAsWritten) {
    const TaskRecord record = Interrupted();
    const auto bytes = EncodeTaskRecord(record);
    EXPECT_EQ(ReadLe32(bytes.data()), 120000u);
    EXPECT_EQ(ReadLe32(bytes.data() + 4), 5000u);
    EXPECT_EQ(bytes[8], record.displayName.size());
    EXPECT_EQ(bytes[9], 1);
    // Building a std::string from the field's start reads up to its zero byte, so this also checks
    // that the field is terminated.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 12)), record.fileName);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 32)), record.urlPath);
    const std::optional<TaskRecord> read = DecodeTaskRecord(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->total, record.total);
    EXPECT_EQ(read->received, record.received);
    EXPECT_TRUE(read->inProgress);
    EXPECT_EQ(read->fileName, record.fileName);
    EXPECT_EQ(read->urlPath, record.urlPath);
    EXPECT_EQ(read->displayName, record.displayName);
}

TEST(TaskRecordTest, ADisplayNameFillingItsFieldReadsBackWhole) {
    // Runs once at the maximum and once one past it; the longer name must be cut to the maximum
    // and not rejected.
    for (const std::size_t length : {kMaxTaskDisplayName, kMaxTaskDisplayName + 1}) {
        SCOPED_TRACE(length);
        TaskRecord record = Interrupted();
        record.displayName.clear();
        // Each character differs from the next, so a character stored in the wrong slot shows up
        // in the checks below.
        for (std::size_t i = 0; i < length; ++i) record.displayName += static_cast<char16_t>(u'一' + i);
        const auto bytes = EncodeTaskRecord(record);
        EXPECT_EQ(bytes[8], kMaxTaskDisplayName);
        // The last kept character sits at 160 + 2 × (max − 1), and a zero char16 follows it at 160
        // + 2 × max, so the field holds the maximum plus a terminator.
        EXPECT_EQ(ReadLe16(bytes.data() + 160 + 2 * (kMaxTaskDisplayName - 1)), u'一' + kMaxTaskDisplayName - 1);
        EXPECT_EQ(ReadLe16(bytes.data() + 160 + 2 * kMaxTaskDisplayName), 0);
        const std::optional<TaskRecord> read = DecodeTaskRecord(bytes);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->displayName, record.displayName.substr(0, kMaxTaskDisplayName));
    }
}

TEST(TaskRecordTest, ACleared116ByteHeadOverAnOlderRecordReadsAsNoDownload) {
    auto stored = EncodeTaskRecord(Interrupted());
    TaskRecord cleared;
    cleared.fileName = "b.qel";
    cleared.urlPath = "/b";
    const auto head = EncodeTaskRecord(cleared);
    // Only the first kClearedTaskRecordSize bytes are copied, as when a shorter cleared head is
    // written over a full record already stored, leaving the older bytes after it.
    std::copy(head.begin(), head.begin() + kClearedTaskRecordSize, stored.begin());
    const std::optional<TaskRecord> read = DecodeTaskRecord(stored);
    ASSERT_TRUE(read);
    // The copied head carries "/b", yet a record whose flag is clear reads back with total 0 and
    // an empty path.
    EXPECT_FALSE(read->inProgress);
    EXPECT_EQ(read->total, 0u);
    EXPECT_TRUE(read->urlPath.empty());
}

// The name becomes the generated test name through the lambda given to INSTANTIATE_TEST_SUITE_P.
struct DamageCase {
    const char* name;
    std::function<void(std::array<std::uint8_t, kTaskRecordSize>&)> damage;
};

class DamagedTaskRecordTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedTaskRecordTest, IsRefused) {
    auto bytes = EncodeTaskRecord(Interrupted());
    GetParam().damage(bytes);
    EXPECT_FALSE(DecodeTaskRecord(bytes));
}

// Each lambda alters one field of the encoding of Interrupted(). 120001 is one past its total, and
// the 11 bytes copied for the folder name include its terminating zero.
const DamageCase kDamages[] = {
    {"ReceivedPastTotal", [](auto& b) { StoreLe32(b, 4, 120001); }},
    {"FlagNeitherZeroNorOne", [](auto& b) { b[9] = 2; }},
    {"FileNameUnterminated", [](auto& b) { std::fill(b.begin() + 12, b.begin() + 32, 'a'); }},
    {"FileNameWithSeparator", [](auto& b) { b[12] = '/'; }},
    {"FileNameOfTheFolderItself", [](auto& b) { std::memcpy(b.data() + 12, "qelnet.cfg", 11); }},
    {"UrlPathUnterminated", [](auto& b) { std::fill(b.begin() + 32, b.begin() + 160, 'a'); }},
    {"UrlPathRelative", [](auto& b) { b[32] = 'd'; }},
    {"UrlPathEmpty", [](auto& b) { b[32] = 0; }},
    {"UrlPathWithSpace", [](auto& b) { b[34] = ' '; }},
    {"NameLengthPastItsField", [](auto& b) { b[8] = 40; }},
    {"NameLengthBeyondTheName", [](auto& b) { b[8] = static_cast<std::uint8_t>(b[8] + 1); }},
    {"NameUnterminated", [](auto& b) { std::fill(b.begin() + 160, b.end(), 'a'); }},
};
INSTANTIATE_TEST_SUITE_P(Damages, DamagedTaskRecordTest, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaskRecordTest, FewerThan240BytesAreRefused) {
    const auto bytes = EncodeTaskRecord(Interrupted());
    // A span one byte short of the full record size must be refused before any field is read.
    EXPECT_FALSE(DecodeTaskRecord(std::span(bytes).first(kTaskRecordSize - 1)));
}

}  // namespace
}  // namespace vane
