#include "tests/course/dictionary_fixtures.h"

#include "tools/qelgen/media.h"

namespace vane::fixtures {

std::unique_ptr<OpenedDictionary> OpenDictionaryImage(const qelgen::Image& image, bool embedded,
                                                      bool hasEntries) {
    auto opened = std::make_unique<OpenedDictionary>();
    auto file = std::make_unique<MemoryFile>(image.bytes);
    file->readEnd = image.bytes.size();
    opened->file = file.get();
    if (LoadCourseFile(std::move(file), embedded, opened->dictionary.courseFile, AllocateHeapBlock) !=
        kCourseLoaded) {
        opened->file = nullptr;
        return opened;
    }
    opened->opened = LoadDictIndex(opened->dictionary, hasEntries);
    return opened;
}

std::unique_ptr<OpenedDictionary> OpenPlainDictionary(const qelgen::DictionarySpec& spec,
                                                      std::uint8_t encoding) {
    return OpenDictionaryImage(qelgen::BuildDictionary(DictionaryCourseware(qelgen::Layout::Plain, encoding), spec),
                               false, !spec.voiceLibrary);
}

qelgen::CoursewareSpec DictionaryCourseware(qelgen::Layout layout, std::uint8_t encoding) {
    qelgen::CoursewareSpec spec;
    spec.title = u"Dictionary";
    spec.encoding = encoding;
    spec.layout = layout;
    if (layout == qelgen::Layout::Embedded) spec.prefix = qelgen::SilentMp3(3);
    return spec;
}

qelgen::DictionarySpec WordsSpec(const std::vector<std::u16string>& headwords, std::size_t bucketSize) {
    qelgen::DictionarySpec dictionary;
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
