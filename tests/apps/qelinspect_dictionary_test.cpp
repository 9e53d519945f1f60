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

qelgen::CoursewareSpec Courseware(std::uint8_t encoding) {
    qelgen::CoursewareSpec spec;
    spec.title = u"Dict";
    spec.encoding = encoding;
    spec.workSize = 8192;
    return spec;
}

qelgen::DictionarySpec TwoWords() {
    qelgen::DictionarySpec spec;
    spec.nodesPerRead = 5;
    spec.words.push_back({u"dog", {"", {u"n. \u72D7"}, {}, {}, {}, {}}, {}, 0, 0});
    spec.words.push_back(
        {u"cat", {"kBt", {u"n. \u732B"}, {u"pl. cats"}, {{u"A cat.", u"\u4E00\u53EA\u732B"}}, {u"kitty"}, {u"dog"}},
         {}, 0, 0});
    return spec;
}

TEST(QelinspectDictionary, JsonGivesEveryWordWithItsNumberAndEveryText) {
    fixtures::MemoryFile file(qelgen::BuildDictionary(Courseware(2), TwoWords()).bytes);
    const Inspection inspection = InspectCourseware(file, "d.qel");
    EXPECT_FALSE(inspection.contentRefused);
    EXPECT_EQ(FormatJson(inspection),
              "{\"path\":\"d.qel\",\"layout\":\"plain\",\"base\":0,\"course_type\":3,\"encoding\":2,"
              "\"title\":\"Dict\",\"course_id\":1,\"work_size\":8192,\"font_id\":0,"
              "\"dictionary\":{\"word_count\":2,\"first_level_nodes\":2,\"deeper_nodes\":4,\"nodes_per_read\":5,"
              "\"words\":["
              "{\"number\":0,\"word\":\"cat\",\"phonetic\":\"kBt\",\"definitions\":[\"n. \\u732b\"],"
              "\"notes\":[\"pl. cats\"],\"examples\":[{\"sentence\":\"A cat.\",\"translation\":"
              "\"\\u4e00\\u53ea\\u732b\"}],\"synonyms\":[\"kitty\"],\"antonyms\":[\"dog\"]},"
              "{\"number\":1,\"word\":\"dog\",\"phonetic\":\"\",\"definitions\":[\"n. \\u72d7\"],"
              "\"notes\":[],\"examples\":[],\"synonyms\":[],\"antonyms\":[]}]}}");
}

TEST(QelinspectDictionary, AnEmbeddedDictionaryGivesTheSameContent) {
    fixtures::MemoryFile plainFile(qelgen::BuildDictionary(Courseware(3), TwoWords()).bytes);
    qelgen::CoursewareSpec embedded = Courseware(3);
    embedded.layout = qelgen::Layout::Embedded;
    embedded.prefix = qelgen::SilentMp3(2);
    fixtures::MemoryFile embeddedFile(qelgen::BuildDictionary(embedded, TwoWords()).bytes);
    const Inspection plain = InspectCourseware(plainFile, "p.qel");
    const Inspection inside = InspectCourseware(embeddedFile, "e.mp3");
    EXPECT_TRUE(inside.embedded);
    EXPECT_FALSE(inside.contentRefused);
    EXPECT_EQ(inside.contentJson, plain.contentJson);
    EXPECT_EQ(inside.contentText, plain.contentText);
}

TEST(QelinspectDictionary, TextGivesOneFactPerLine) {
    fixtures::MemoryFile file(qelgen::BuildDictionary(Courseware(3), TwoWords()).bytes);
    const std::string text = FormatText(InspectCourseware(file, "d.qel"));
    const std::string content = text.substr(text.find("  words"));
    EXPECT_EQ(content,
              "  words        2\n"
              "  first level  2 nodes\n"
              "  deeper       4 nodes\n"
              "  per read     5 nodes\n"
              "  word 0       cat\n"
              "    phonetic     kBt\n"
              "    definition   n. \u732B\n"
              "    note         pl. cats\n"
              "    example      A cat.\n"
              "    translation  \u4E00\u53EA\u732B\n"
              "    synonym      kitty\n"
              "    antonym      dog\n"
              "  word 1       dog\n"
              "    definition   n. \u72D7\n");
}

TEST(QelinspectDictionary, VoiceLibrariesAndWordListsGiveTheirOwnFacts) {
    qelgen::DictionarySpec voices;
    voices.voiceLibrary = true;
    voices.words.push_back({u"go", {}, {}, 100, 400});
    voices.words.push_back({u"\u53BB", {}, {}, 400, 900});
    fixtures::MemoryFile voiceFile(qelgen::BuildDictionary(Courseware(3), voices).bytes);
    const std::string voiceJson = FormatJson(InspectCourseware(voiceFile, "v.qel"));
    EXPECT_NE(voiceJson.find("\"voice_library\":{\"word_count\":2,"), std::string::npos) << voiceJson;
    EXPECT_NE(voiceJson.find("\"words\":[{\"number\":0,\"word\":\"go\",\"start_ms\":100,\"end_ms\":400},"
                             "{\"number\":1,\"word\":\"\\u53bb\",\"start_ms\":400,\"end_ms\":900}]}}"),
              std::string::npos)
        << voiceJson;

    qelgen::DictionarySpec list;
    list.wordListFormat = true;
    list.words.push_back({u"big", {}, {u"large", u"huge"}, 0, 0});
    fixtures::MemoryFile listFile(qelgen::BuildDictionary(Courseware(2), list).bytes);
    const Inspection inspection = InspectCourseware(listFile, "l.qel");
    EXPECT_NE(FormatJson(inspection).find("{\"number\":0,\"word\":\"big\",\"list\":[\"large\",\"huge\"]}"),
              std::string::npos);
    EXPECT_NE(FormatText(inspection).find("    listed       large\n    listed       huge\n"), std::string::npos);
}

TEST(QelinspectDictionary, ADamagedIndexOrEntryIsReportedAsRefused) {
    qelgen::Image unusable = qelgen::BuildDictionary(Courseware(2), TwoWords());
    qelgen::SetU32(unusable, "nodes_per_read", 0);
    fixtures::MemoryFile unusableFile(unusable.bytes);
    const Inspection refused = InspectCourseware(unusableFile, "u.qel");
    EXPECT_TRUE(refused.contentRefused);
    EXPECT_NE(FormatJson(refused).find("\"dictionary\":{\"error\":\"the word index is unusable\"}}"),
              std::string::npos);

    qelgen::Image badEntry = qelgen::BuildDictionary(Courseware(2), TwoWords());
    qelgen::SetU16(badEntry, "entry.1", 0x7000, 2);
    fixtures::MemoryFile badEntryFile(badEntry.bytes);
    const Inspection partly = InspectCourseware(badEntryFile, "e.qel");
    EXPECT_TRUE(partly.contentRefused);
    EXPECT_NE(FormatJson(partly).find("{\"number\":1,\"word\":\"dog\",\"error\":\"the entry does not fit\"}"),
              std::string::npos);
}

}  // namespace
}  // namespace vane
