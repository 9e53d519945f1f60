// Seeds for the dictionary target: dictionaries in both entry formats and
// voice libraries from our writer, in both layouts and both text encodings,
// with few and many leaves, and damaged variants of each: no nodes per read,
// node counts past the file, a child list that leads back to itself, a leaf
// and an entry longer than the buffer, key and text sums that disagree.
#include <string>

#include "fuzz/seed_writer.h"
#include "tools/qelgen/damage.h"
#include "tools/qelgen/dictionary_builder.h"
#include "tools/qelgen/media.h"

namespace {

using vane::qelgen::DictionaryPlan;
using vane::qelgen::DictWord;
using vane::qelgen::Image;
using vane::qelgen::Layout;

// The words share prefixes (an, and, ant; bank, banks; cat, catalog, cats) and include an accented
// word. The last word starts with Z, a code unit below a.
const char16_t* const kWords[] = {u"a", u"an", u"and", u"ant", u"apple", u"apply", u"b", u"band",
                                  u"bank", u"banks", u"cat", u"catalog", u"cats", u"d\u00E9j\u00E0",
                                  u"dog", u"Zoo"};

// Every word gets the same fields, and only the headword and the voice range differ. The ranges
// run back to back at 300 ms each: the first word gets 0 to 300 and the third gets 600 to 900.
DictionaryPlan Words(bool voiceLibrary, bool wordList, std::size_t bucketSize) {
    DictionaryPlan dictionary;
    dictionary.voiceLibrary = voiceLibrary;
    dictionary.wordListFormat = wordList;
    // WriteSeeds builds each kind of dictionary with bucket sizes 2 and 16.
    dictionary.bucketSize = bucketSize;
    dictionary.nodesPerRead = 3;
    std::uint32_t at = 0;
    for (const char16_t* headword : kWords) {
        DictWord word;
        word.headword = headword;
        word.fields.phonetic = "`B@";
        word.fields.definitions = {u"n. \u4E00", u"v. \u4E8C"};
        word.fields.notes = {u"note"};
        word.fields.examples = {{u"An example.", u"\u4F8B\u53E5"}};
        word.fields.synonyms = {u"same"};
        word.fields.antonyms = {u"other", u"else"};
        word.words = {u"one", u"two"};
        word.startMs = at;
        at += 300;
        word.endMs = at;
        dictionary.words.push_back(word);
    }
    return dictionary;
}

Image Build(const DictionaryPlan& dictionary, std::uint8_t encoding, Layout layout) {
    vane::qelgen::CoursewarePlan plan;
    plan.encoding = encoding;
    plan.layout = layout;
    // In the embedded layout, SilentMp3(2) comes ahead of the dictionary, so a reader has to find
    // the base instead of starting at offset zero.
    if (layout == Layout::Embedded) plan.prefix = vane::qelgen::SilentMp3(2);
    return vane::qelgen::BuildDictionary(plan, dictionary);
}

// A named edit applied to a copy of an intact image. The name becomes the suffix of the seed's
// file name.
struct Damage {
    const char* name;
    void (*apply)(Image&);
};

const Damage kDamage[] = {
    {"no-nodes-per-read", [](Image& i) { vane::qelgen::SetU32(i, "nodes_per_read", 0); }},
    {"deeper-past-file", [](Image& i) { vane::qelgen::SetU32(i, "deeper_count", 0x10000000); }},
    {"words-past-leaves", [](Image& i) { vane::qelgen::SetU32(i, "word_count", 1000); }},
    // The first root-list node's child list is the root list itself.
    {"cycle", [](Image& i) {
         // The value written is the root list's position less the header's position, so the link
         // resolves to the list that holds it.
         vane::qelgen::SetU32(i, "root_list", static_cast<std::uint32_t>(i.At("root_list") - i.At("header")), 4);
     }},
    {"leaf-too-long", [](Image& i) { vane::qelgen::SetU16(i, "leaf.0", 0xFFFF); }},
    {"leaf-keys-disagree", [](Image& i) { vane::qelgen::SetU16(i, "leaf.0", 0x7FFF, 8); }},
    {"entry-too-long", [](Image& i) { vane::qelgen::SetU16(i, "entry.0", 0xFFF0); }},
    {"entry-texts-past-size", [](Image& i) { vane::qelgen::SetU16(i, "entry.0", 0xFFF0, 2); }},
    {"entry-trailing-too-long", [](Image& i) { vane::qelgen::SetU16(i, "entry.0", 0xFFF0, 4); }},
    {"cut-in-leaves", [](Image& i) { vane::qelgen::Truncate(i, i.At("leaf.0") + 5); }},
    {"work-area-too-small", [](Image& i) { vane::qelgen::SetU32(i, "work_size", 400); }},
};

bool WriteSeeds(const vane::fuzz::SeedSink& write) {
    struct Kind {
        const char* name;
        bool voiceLibrary;
        bool wordList;
    };
    const Kind kinds[] = {{"fields", false, false}, {"list", false, true}, {"voices", true, false}};
    bool ok = true;
    for (const Kind& kind : kinds) {
        for (const std::uint8_t encoding : {std::uint8_t{2}, std::uint8_t{3}}) {
            for (const Layout layout : {Layout::Plain, Layout::Embedded}) {
                for (const std::size_t bucket : {std::size_t{2}, std::size_t{16}}) {
                    // This gives names such as fields-2-plain-2 or voices-3-embedded-16, with the
                    // damage name added for damaged copies.
                    const std::string name = std::string(kind.name) + "-" + std::to_string(encoding) +
                                             (layout == Layout::Plain ? "-plain" : "-embedded") + "-" +
                                             std::to_string(bucket);
                    const Image image = Build(Words(kind.voiceLibrary, kind.wordList, bucket), encoding, layout);
                    // write is called before ok is read, so every seed is still written after a
                    // failure, and the result is false if any write failed.
                    ok = write(name + ".qel", image.bytes) && ok;
                    // Damage goes only on the plain, bucket-2 image of each kind and encoding.
                    // That makes 6 base images and 60 damaged seeds: 11 each for fields and list
                    // and 8 for voices, in both encodings, alongside 24 intact seeds.
                    if (layout != Layout::Plain || bucket != 2) continue;
                    for (const Damage& damage : kDamage) {
                        // The three damages whose names start with entry are left out for voice
                        // libraries.
                        if (kind.voiceLibrary && std::string(damage.name).starts_with("entry")) continue;
                        // Each damage is applied to a fresh copy, so damages never stack.
                        Image damaged = image;
                        damage.apply(damaged);
                        ok = write(name + "-" + damage.name + ".qel", damaged.bytes) && ok;
                    }
                }
            }
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv) { return vane::fuzz::RunSeeder(argc, argv, WriteSeeds); }
