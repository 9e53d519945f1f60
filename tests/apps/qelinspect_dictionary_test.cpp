// qelinspect on dictionaries and voice libraries: every word with its
// number and its entry or range, read through the player's readers.
#include <gtest/gtest.h>

#include <string>

#include "apps/qelinspect/inspect.h"
#include "tests/ui/image_fixtures.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/dictionary_builder.h"
#include "tools/qelgen/media.h"

namespace vane {
namespace {

// Makes a courseware plan with a fixed title and work size, so the encoding is the only setting
// the tests change.
qelgen::CoursewarePlan Courseware(std::uint8_t encoding) {
    qelgen::CoursewarePlan plan;
    plan.title = u"Dict";
    plan.encoding = encoding;
    plan.workSize = 8192;
    return plan;
}

// Words are added dog first, yet the expected JSON numbers cat 0 and dog 1. The numbering
// therefore does not follow the order of push_back. Each word gives its entry fields in order:
// phonetic, definitions, notes, example pairs, synonyms and antonyms. The trailing {}, 0, 0 are an
// empty list and a zero range, the fields used by word lists and voice libraries. nodesPerRead
// comes out unchanged as nodes_per_read.
qelgen::DictionaryPlan TwoWords() {
    qelgen::DictionaryPlan plan;
    plan.nodesPerRead = 5;
    plan.words.push_back({u"dog", {"", {u"n. \u72D7"}, {}, {}, {}, {}}, {}, 0, 0});
    plan.words.push_back(
        {u"cat", {"kBt", {u"n. \u732B"}, {u"pl. cats"}, {{u"A cat.", u"\u4E00\u53EA\u732B"}}, {u"kitty"}, {u"dog"}},
         {}, 0, 0});
    return plan;
}

// Keeps the text from the content key on, so header facts such as the path are left out of the
// comparison. If the key is missing, the whole JSON is returned and the comparison shows
// everything.
std::string Content(const std::string& json) {
    const std::size_t at = json.find(",\"content\":");
    return at == std::string::npos ? json : json.substr(at);
}

TEST(QelinspectDictionary, JsonGivesEveryWordWithItsNumberAndEveryText) {
    fixtures::MemoryFile file(qelgen::BuildDictionary(Courseware(2), TwoWords()).bytes);
    const Inspection inspection = InspectCourseware(file, "d.qel");
    EXPECT_FALSE(inspection.contentRefused);
    EXPECT_EQ(Content(FormatJson(inspection)),
              ",\"content\":{\"word_count\":2,\"first_level_nodes\":2,\"deeper_nodes\":4,\"nodes_per_read\":5,"
              "\"words\":["
              "{\"number\":0,\"word\":\"cat\",\"phonetic\":\"kBt\",\"definitions\":[{\"text\":\"n. \\u732b\"}],"
              "\"notes\":[{\"text\":\"pl. cats\"}],\"examples\":[{\"sentence\":\"A cat.\",\"translation\":"
              "\"\\u4e00\\u53ea\\u732b\"}],\"synonyms\":[{\"text\":\"kitty\"}],\"antonyms\":[{\"text\":\"dog\"}]},"
              "{\"number\":1,\"word\":\"dog\",\"phonetic\":\"\",\"definitions\":[{\"text\":\"n. \\u72d7\"}],"
              "\"notes\":[],\"examples\":[],\"synonyms\":[],\"antonyms\":[]}]}}");
}

TEST(QelinspectDictionary, AnEmbeddedDictionaryGivesTheSameContent) {
    fixtures::MemoryFile plainFile(qelgen::BuildDictionary(Courseware(3), TwoWords()).bytes);
    qelgen::CoursewarePlan embedded = Courseware(3);
    embedded.layout = qelgen::Layout::Embedded;
    embedded.prefix = qelgen::SilentMp3(2);
    fixtures::MemoryFile embeddedFile(qelgen::BuildDictionary(embedded, TwoWords()).bytes);
    const Inspection plain = InspectCourseware(plainFile, "p.qel");
    const Inspection inside = InspectCourseware(embeddedFile, "e.mp3");
    EXPECT_TRUE(inside.embedded);
    ASSERT_TRUE(inside.content && plain.content);
    // The content facts must match byte for byte, whether the dictionary is at base 0 or behind a
    // silent MP3.
    EXPECT_EQ(FactsJson(*inside.content), FactsJson(*plain.content));
}

TEST(QelinspectDictionary, TextGivesOneFactPerLine) {
    fixtures::MemoryFile file(qelgen::BuildDictionary(Courseware(3), TwoWords()).bytes);
    const std::string text = FormatText(InspectCourseware(file, "d.qel"));
    // Text output writes the translation as raw UTF-8 bytes, not escaped. A list is summed up as
    // "2 entries".
    for (const char* line : {"  content.word_count  2\n", "  content.words  2 entries\n",
                             "  content.words[0].word  cat\n", "  content.words[0].phonetic  kBt\n",
                             "  content.words[0].examples[0].translation  \xE4\xB8\x80\xE5\x8F\xAA\xE7\x8C\xAB\n",
                             "  content.words[0].antonyms[0].text  dog\n", "  content.words[1].number  1\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    }
}

TEST(QelinspectDictionary, VoiceLibrariesAndWordListsGiveTheirOwnFacts) {
    qelgen::DictionaryPlan voices;
    voices.voiceLibrary = true;
    // A voice library word carries only a millisecond range, which comes out as start_ms and
    // end_ms.
    voices.words.push_back({u"go", {}, {}, 100, 400});
    voices.words.push_back({u"\u53BB", {}, {}, 400, 900});
    fixtures::MemoryFile voiceFile(qelgen::BuildDictionary(Courseware(3), voices).bytes);
    const std::string voiceJson = FormatJson(InspectCourseware(voiceFile, "v.qel"));
    EXPECT_NE(voiceJson.find("\"words\":[{\"number\":0,\"word\":\"go\",\"start_ms\":100,\"end_ms\":400},"
                             "{\"number\":1,\"word\":\"\\u53bb\",\"start_ms\":400,\"end_ms\":900}]}}"),
              std::string::npos)
        << voiceJson;

    qelgen::DictionaryPlan list;
    list.wordListFormat = true;
    // A word-list word carries only its list, which comes out as an array of text objects.
    list.words.push_back({u"big", {}, {u"large", u"huge"}, 0, 0});
    fixtures::MemoryFile listFile(qelgen::BuildDictionary(Courseware(2), list).bytes);
    const Inspection inspection = InspectCourseware(listFile, "l.qel");
    EXPECT_NE(FormatJson(inspection).find("{\"number\":0,\"word\":\"big\",\"list\":[{\"text\":\"large\"},"
                                          "{\"text\":\"huge\"}]}"),
              std::string::npos);
}

TEST(QelinspectDictionary, ADamagedIndexOrEntryIsReportedAsRefused) {
    qelgen::Image unusable = qelgen::BuildDictionary(Courseware(2), TwoWords());
    // A nodes_per_read of 0 refuses the content. The JSON then writes content as null and adds
    // content_error.
    qelgen::SetU32(unusable, "nodes_per_read", 0);
    fixtures::MemoryFile unusableFile(unusable.bytes);
    const Inspection refused = InspectCourseware(unusableFile, "u.qel");
    EXPECT_TRUE(refused.contentRefused);
    EXPECT_NE(FormatJson(refused).find("\"content\":null,\"content_error\":"), std::string::npos);

    qelgen::Image badEntry = qelgen::BuildDictionary(Courseware(2), TwoWords());
    // Damaging a single entry field is enough to refuse the whole content.
    qelgen::SetU16(badEntry, "entry.1", 0x7000, 2);
    fixtures::MemoryFile badEntryFile(badEntry.bytes);
    EXPECT_TRUE(InspectCourseware(badEntryFile, "e.qel").contentRefused);
}

}  // namespace
}  // namespace vane
