/*
 * Builds dictionary courseware images with the courseware writer and opens them for the tests.
 * OpenPlainDictionary builds a plain-layout image from DictionaryCourseware and a plan, then hands
 * it to OpenDictionaryImage. OpenDictionaryImage loads it over a MemoryFile in two steps, the
 * course file first and the index second, and reports each step's outcome separately.
 */
#include "tests/course/dictionary_fixtures.h"

#include "tools/qelgen/media.h"

namespace vane::fixtures {

std::unique_ptr<OpenedDictionary> OpenDictionaryImage(const qelgen::Image& image, bool embedded,
                                                      bool hasEntries) {
    auto opened = std::make_unique<OpenedDictionary>();
    auto file = std::make_unique<MemoryFile>(image.bytes);
    // Reads are bounded at the image's end.
    file->readEnd = image.bytes.size();
    // Kept before the move so tests can inspect and reset reads; from here on the course file owns
    // the MemoryFile.
    opened->file = file.get();
    if (LoadCourseFile(std::move(file), embedded, opened->dictionary.courseFile, AllocateHeapBlock) !=
        kCourseLoaded) {
        // A null file tells callers that the course file itself failed to load; opened stays
        // false.
        opened->file = nullptr;
        return opened;
    }
    opened->opened = LoadDictIndex(opened->dictionary, hasEntries);
    return opened;
}

std::unique_ptr<OpenedDictionary> OpenPlainDictionary(const qelgen::DictionaryPlan& plan,
                                                      std::uint8_t encoding) {
    // hasEntries is false for voice libraries, so they are opened without entries.
    return OpenDictionaryImage(qelgen::BuildDictionary(DictionaryCourseware(qelgen::Layout::Plain, encoding), plan),
                               false, !plan.voiceLibrary);
}

qelgen::CoursewarePlan DictionaryCourseware(qelgen::Layout layout, std::uint8_t encoding) {
    qelgen::CoursewarePlan plan;
    plan.title = u"Dictionary";
    plan.encoding = encoding;
    plan.layout = layout;
    if (layout == qelgen::Layout::Embedded) plan.prefix = qelgen::SilentMp3(3);
    return plan;
}

qelgen::DictionaryPlan WordsPlan(const std::vector<std::u16string>& headwords, std::size_t bucketSize) {
    qelgen::DictionaryPlan dictionary;
    dictionary.bucketSize = bucketSize;
    for (const std::u16string& headword : headwords) {
        qelgen::DictWord word;
        word.headword = headword;
        word.fields.definitions = {headword};
        dictionary.words.push_back(word);
    }
    return dictionary;
}

}  // namespace vane::fixtures
