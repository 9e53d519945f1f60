// Damaged dictionaries end without a hang and without reading past the file:
// an unusable index is refused when it is opened, a damaged list, leaf or
// entry gives no match or no entry. Dictionaries open read-only.
#include "course/dictionary/dictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "course/dictionary/dictionary_cursor.h"
#include "course/dictionary/dictionary_lookup.h"
#include "tests/core/test_device.h"
#include "tests/course/dictionary_fixtures.h"
#include "tools/qelgen/damage.h"

namespace vane {
namespace {

using qelgen::Image;
using qelgen::Layout;

// Seven headwords already in sorted order, so word numbers follow this list: "ant" is 0 and
// "banks" is 4.
const std::vector<std::u16string> kWords = {u"ant", u"apple", u"apply", u"bank", u"banks", u"cat", u"dog"};

// The damage cases' dictionary: these words in buckets of size 2, with nodesPerRead set to 2.
qelgen::DictionaryPlan Plan() {
    qelgen::DictionaryPlan plan = fixtures::WordsPlan(kWords, 2);
    plan.nodesPerRead = 2;
    return plan;
}

// Position of a named mark counted from the "header" mark, the form in which the cases write an
// offset pointing back into the image. For example, writing the root list's own offset into its
// 'a' node makes a cycle.
std::uint32_t FromBase(const Image& image, std::string_view mark) {
    return static_cast<std::uint32_t>(image.At(mark) - image.At("header"));
}

// One damage applied to a freshly built image, and what must then hold: whether the index opens
// and, if it does, which words exact look-up still matches and whether an entry can be read after
// looking up "ant".
struct DictionaryDamageCase {
    const char* name;
    std::function<void(Image&)> damage;
    // False means LoadDictIndex must refuse the image; found, lost and firstEntryRead are then not
    // checked.
    bool opens;
    // Words still found, and words no longer found, by exact look-up.
    std::vector<std::u16string> found;
    std::vector<std::u16string> lost;
    // When true, "ant" must be found and its entry read; when false, the entry read after the
    // look-up must come back empty.
    bool firstEntryRead = true;
};

// The first four cases damage header counts or cut the index block and must be refused at open;
// the rest open and must fail only where the list, leaf or entry is damaged. The node-array case
// shows the last argument counts bytes from the mark: 8 * 10 + 2 is byte 2 of node 10, with 8-byte
// nodes.
const DictionaryDamageCase kDictionaryDamageCases[] = {
    {"NoNodesPerRead", [](Image& i) { qelgen::SetU32(i, "nodes_per_read", 0); }, false, {}, {}},
    {"NodeArrayPastTheFile", [](Image& i) { qelgen::SetU32(i, "deeper_count", 0x20000000); }, false, {}, {}},
    {"FirstLevelPastTheFile", [](Image& i) { qelgen::SetU32(i, "first_level_count", 0xFFFFFFFF); }, false, {}, {}},
    {"IndexBlockCut", [](Image& i) { qelgen::Truncate(i, i.At("dict_index") + 10); }, false, {}, {}},
    // The root-list node of 'a' names the root list itself.
    {"ChildListCycle", [](Image& i) { qelgen::SetU32(i, "root_list", FromBase(i, "root_list"), 4); }, true,
     {u"bank", u"dog"}, {u"ant", u"apple"}, false},
    {"ChildListOffTheNodeArray", [](Image& i) { qelgen::SetU32(i, "root_list", FromBase(i, "leaf.0"), 4); },
     true, {u"cat"}, {u"ant", u"apply"}, false},
    {"ChildListLongerThanTheArray", [](Image& i) { qelgen::SetU16(i, "root_list", 0xFFFF, 2); }, true,
     {u"bank"}, {u"ant"}, false},
    {"LeafLongerThanTheBuffer", [](Image& i) { qelgen::SetU16(i, "leaf.0", 0xFFFF); }, true, {u"dog"}, {u"ant"},
     false},
    {"LeafShorterThanItsWords", [](Image& i) { qelgen::SetU16(i, "leaf.0", 11); }, true, {u"dog"}, {u"ant"},
     false},
    {"LeafKeysDisagree", [](Image& i) { qelgen::SetU16(i, "leaf.0", 200, 8); }, true, {u"dog"}, {u"ant"}, false},
    // The leaf node of "ant" (deeper node 6, behind four first-level nodes).
    {"LeafNodeCountDisagreesWithItsLeaf", [](Image& i) { qelgen::SetU16(i, "nodes", 2, 8 * 10 + 2); }, true,
     {u"dog"}, {u"ant"}, false},
    {"WordCountPastTheLeaves", [](Image& i) { qelgen::SetU32(i, "word_count", 5000); }, true, kWords, {}},
    {"EntryLongerThanTheBuffer", [](Image& i) { qelgen::SetU16(i, "entry.0", 0xFFF0); }, true, kWords, {}, false},
    {"EntryTextsPastItsSize", [](Image& i) { qelgen::SetU16(i, "entry.0", 0x4000, 2); }, true, kWords, {}, false},
    {"EntryTrailingTextPastTheFile",
     [](Image& i) {
         // The first entry's field at byte 4 is made large, and the file is cut where the second
         // entry begins. "ant" must still be matched, yet its entry must not be read.
         qelgen::SetU16(i, "entry.0", 0x100, 4);
         qelgen::Truncate(i, i.At("entry.1"));
     },
     true, {u"ant"}, {}, false},
};

// Value-parameterized fixture; each instance runs the test below on one damage case.
class DamagedDictionary : public ::testing::TestWithParam<DictionaryDamageCase> {};

// Builds the image, damages it and opens it over a bounded memory file. The course file itself
// must still load, so every case reaches LoadDictIndex.
TEST_P(DamagedDictionary, IsRefusedOrGivesNoMatchWithoutHangingOrOverReading) {
    const DictionaryDamageCase& c = GetParam();
    qelgen::CoursewarePlan courseware = fixtures::DictionaryCourseware(Layout::Plain);
    courseware.workSize = 4096;
    Image image = qelgen::BuildDictionary(courseware, Plan());
    c.damage(image);
    // Plain layout, so embedded is false.
    const auto opened = fixtures::OpenDictionaryImage(image, false);
    ASSERT_TRUE(opened->file);
    // Refusal is decided at open: a case that opens must then fail only in the look-ups and reads
    // below.
    ASSERT_EQ(opened->opened, c.opens);
    if (!c.opens) return;
    Dictionary& dictionary = opened->dictionary;
    DictMatch match;
    // match is reused across look-ups; requiring kWordMatched rules out a nearby word being
    // returned in place of the exact one.
    for (const std::u16string& word : c.found) {
        EXPECT_TRUE(FindWord(dictionary, match, word) && match.kind == kWordMatched) << ::testing::PrintToString(word);
    }
    for (const std::u16string& word : c.lost) EXPECT_FALSE(FindWord(dictionary, match, word));
    DictCursor cursor;
    // Seeks every word number from 0 to 39, far past the seven words. The results are ignored,
    // since only ending and staying inside the file are checked here.
    for (std::uint32_t w = 0; w < 40; ++w) SeekWordNumber(dictionary, cursor, w);
    // When the entry must be read, "ant" has to be found first; otherwise ReadMatchedEntry is
    // called on whatever the last look-up left in match.
    ASSERT_TRUE(FindWord(dictionary, match, u"ant") || !c.firstEntryRead);
    ReadMatchedEntry(dictionary, match, true);
    EXPECT_EQ(match.entry.has_value(), c.firstEntryRead);
}

// Test names take the case's name instead of its index.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedDictionary, ::testing::ValuesIn(kDictionaryDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every headword gets 120 more 'x' characters, so no leaf fits the buffer of the smallest work
// area. The index still opens, but look-up and seeking to word 0 must both fail rather than read a
// leaf larger than the buffer.
TEST(DamagedDictionary, AWorkAreaThatHoldsNoLeafRefusesEveryLeaf) {
    qelgen::CoursewarePlan courseware = fixtures::DictionaryCourseware(Layout::Plain);
    courseware.workSize = 1;  // the smallest object: the buffer holds nodes, not these leaves
    qelgen::DictionaryPlan plan = fixtures::WordsPlan(kWords, 8);
    for (auto& word : plan.words) word.headword += std::u16string(120, u'x');
    const auto opened = fixtures::OpenDictionaryImage(qelgen::BuildDictionary(courseware, plan), false);
    ASSERT_TRUE(opened->opened);
    DictMatch match;
    // Every word begins with 'a' or another listed letter and "a" begins three of them, so this
    // false result comes from the refused leaf.
    EXPECT_FALSE(FindWord(opened->dictionary, match, u"a"));
    DictCursor cursor;
    EXPECT_FALSE(SeekWordNumber(opened->dictionary, cursor, 0));
}

// A child list or a leaf that holds more than the smallest work area's
// buffer, though it lies inside the node array or the file, is refused
// before it is read: no read is ever larger than the buffer.
struct OverBufferCase {
    const char* name;
    std::function<void(Image&)> damage;
};

// Both cases keep the damaged list or leaf inside the node array or file, yet larger than the
// 248-byte buffer. The 32 children of 8 bytes need 256 bytes, and the leaf's length is set to 250.
const OverBufferCase kOverBufferCases[] = {
    // The root list's node of 'a' names 32 children: 256 bytes of nodes.
    {"ChildList", [](Image& i) { qelgen::SetU16(i, "root_list", 32, 2); }},
    {"LeafData", [](Image& i) { qelgen::SetU16(i, "leaf.0", 250); }},
};

// Lets gtest show a case by its name rather than as raw bytes in failure messages.
void PrintTo(const OverBufferCase& c, std::ostream* out) { *out << c.name; }

class OverBufferDictionary : public ::testing::TestWithParam<OverBufferCase> {};

// The same 64-word image is opened both undamaged and damaged. The sound copy shows that each
// look-up can succeed, so a failure on the damaged copy comes from the refusal.
TEST_P(OverBufferDictionary, IsRefusedWithoutReadingPastTheBuffer) {
    qelgen::CoursewarePlan courseware = fixtures::DictionaryCourseware(Layout::Plain);
    courseware.workSize = 1;  // the smallest object: a buffer of 248 bytes, 31 nodes
    std::vector<std::u16string> words;
    // Words "aax" to "hhx": eight first letters, each with eight second letters, 64 words in all.
    for (char16_t first = u'a'; first <= u'h'; ++first) {
        for (char16_t second = u'a'; second <= u'h'; ++second) words.push_back({first, second, u'x'});
    }
    const Image image = qelgen::BuildDictionary(courseware, fixtures::WordsPlan(words, 2));
    Image damaged = image;
    GetParam().damage(damaged);

    const auto sound = fixtures::OpenDictionaryImage(image, false);
    const auto opened = fixtures::OpenDictionaryImage(damaged, false);
    ASSERT_TRUE(sound->opened && opened->opened);
    const std::size_t buffer = opened->dictionary.index.bufferBytes;
    ASSERT_EQ(buffer, 248u);
    // At least 8 + 8 + 32 = 48 nodes, so the damaged list is refused for outgrowing the buffer,
    // not the node array.
    ASSERT_GE(opened->dictionary.index.NodeCount(), 8u + 8u + 32u);
    opened->file->largestRead = 0;  // the header's read, before the dictionary's own
    DictMatch match;
    // "A" sorts before every word: the walk goes down the first node of each list.
    for (const std::u16string& word : {std::u16string(u"A"), std::u16string(u"aax")}) {
        EXPECT_TRUE(FindWord(sound->dictionary, match, word));
        // Both words go down the damaged 'a' branch, so the damaged copy must not match them.
        EXPECT_FALSE(FindWord(opened->dictionary, match, word)) << ::testing::PrintToString(word);
    }
    // "hhx" lies away from the damaged list and first leaf, so it must still match exactly.
    EXPECT_TRUE(FindWord(opened->dictionary, match, u"hhx") && match.kind == kWordMatched);
    DictCursor cursor;
    // Seek results are ignored; every word number is tried only so that the largest read can be
    // measured.
    for (std::uint32_t w = 0; w < 64; ++w) SeekWordNumber(opened->dictionary, cursor, w);
    // No read made after opening, by look-ups or seeks, was larger than the 248-byte buffer.
    EXPECT_LE(opened->file->largestRead, buffer);
}

INSTANTIATE_TEST_SUITE_P(Damage, OverBufferDictionary, ::testing::ValuesIn(kOverBufferCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Two Dictionary objects open the same host file. A write through the first must write nothing,
// and after a look-up and an entry read through the second the file's bytes must equal what was
// written.
TEST(OpenDictionary, OpensReadOnlySoTwoSlotsMayShareOneFileAndNothingIsWritten) {
    testing::TestDevice device;
    const std::vector<std::uint8_t> bytes =
        qelgen::BuildDictionary(fixtures::DictionaryCourseware(Layout::Plain), Plan()).bytes;
    testing::WriteHostFile(device.temp.Path() / "dict.qel", bytes);
    Dictionary first;
    Dictionary second;
    ASSERT_TRUE(OpenDictionary(device.files, u"\\dict.qel", false, true, first, AllocateHeapBlock));
    ASSERT_TRUE(OpenDictionary(device.files, u"\\dict.qel", false, true, second, AllocateHeapBlock));
    const std::uint8_t byte = 0x55;
    // Write reports 0 bytes written on the read-only file.
    EXPECT_EQ(first.courseFile->file->Write(&byte, 1), 0u);
    DictMatch match;
    ASSERT_TRUE(FindWord(second, match, u"banks"));
    // Word number 4: in kWords, "banks" follows ant, apple, apply and bank.
    EXPECT_EQ(match.WordNumber(), 4u);
    ReadMatchedEntry(second, match, true);
    EXPECT_EQ(testing::ReadHostFile(device.temp.Path() / "dict.qel"), bytes);
}

// Three files: a dictionary, the same words built as a voice library, and a course whose body is
// 600 zero bytes. The fourth argument of OpenDictionary picks which kind is taken: true accepts
// only dict.qel, false only voices.qel.
TEST(OpenDictionary, TakesOnlyItsOwnCourseType) {
    testing::TestDevice device;
    qelgen::DictionaryPlan voices = Plan();
    voices.voiceLibrary = true;
    testing::WriteHostFile(device.temp.Path() / "dict.qel",
                           qelgen::BuildDictionary(fixtures::DictionaryCourseware(Layout::Plain), Plan()).bytes);
    testing::WriteHostFile(device.temp.Path() / "voices.qel",
                           qelgen::BuildDictionary(fixtures::DictionaryCourseware(Layout::Plain), voices).bytes);
    // Default courseware plan, with no dictionary body.
    qelgen::CoursewarePlan reading;
    testing::WriteHostFile(device.temp.Path() / "reading.qel",
                           qelgen::BuildCourseware(reading, [](qelgen::ByteWriter& out) { out.Zeros(600); }).bytes);
    Dictionary dictionary;
    EXPECT_TRUE(OpenDictionary(device.files, u"\\voices.qel", false, false, dictionary, AllocateHeapBlock));
    EXPECT_FALSE(OpenDictionary(device.files, u"\\voices.qel", false, true, dictionary, AllocateHeapBlock));
    // A refused open leaves the course file closed, even though this object had opened voices.qel
    // just before.
    EXPECT_FALSE(IsCourseFileOpen(dictionary.courseFile.get()));
    EXPECT_FALSE(OpenDictionary(device.files, u"\\dict.qel", false, false, dictionary, AllocateHeapBlock));
    EXPECT_FALSE(OpenDictionary(device.files, u"\\reading.qel", false, true, dictionary, AllocateHeapBlock));
    // After the refusals, the same object can still open the matching file.
    EXPECT_TRUE(OpenDictionary(device.files, u"\\dict.qel", false, true, dictionary, AllocateHeapBlock));
}

}  // namespace
}  // namespace vane
