/*
 * Turns a word drill into facts: the drill is opened and its stored progress read, then the
 * counts, saved list positions and pictures are added, and each word is loaded in number order and
 * paired with its review value. A failed open, progress read or word load drops everything
 * gathered so far and yields nullopt. WordFacts decodes one word only from the DrillWord, review
 * value and picture count it is given.
 */
#include "apps/qelinspect/drill_printer.h"

#include <vector>

#include "course/drill/drill_course.h"

namespace vane {
namespace {

Facts PictureFacts(const CoursePicture& picture) {
    Facts facts;
    facts.Add("offset", std::uint64_t{picture.offset});
    facts.Add("size", std::uint64_t{picture.size});
    return facts;
}

Facts WordFacts(const DrillWord& word, std::uint32_t review, std::size_t pictureCount) {
    using namespace drill_word_state;
    Facts facts;
    facts.Add("index", std::uint64_t{word.index});
    facts.Add("headword", std::u16string_view(word.headword));
    facts.Add("phonetic", std::u16string(word.phonetic.begin(), word.phonetic.end()));
    facts.Add("explanation", std::u16string_view(word.explanation));
    facts.Add("example1", std::u16string_view(word.example1));
    facts.Add("translation1", std::u16string_view(word.translation1));
    facts.Add("example2", std::u16string_view(word.example2));
    facts.Add("translation2", std::u16string_view(word.translation2));
    facts.Add("notes", std::u16string_view(word.notes));
    // A picture number counts only when it names an existing picture: with 3 pictures, a word
    // whose picture is 3 or more gets has_picture false and no "picture" fact.
    facts.Add("has_picture", word.picture < pictureCount);
    if (word.picture < pictureCount) facts.Add("picture", std::uint64_t{word.picture});
    facts.Add("state", std::uint64_t{word.state});
    // The state value is split into separate flags by the drill_word_state masks, and its counter
    // bits are shown on their own as "counter".
    facts.Add("in_learn", (word.state & kNew) != 0);
    facts.Add("in_notes", (word.state & kNote) != 0);
    facts.Add("in_review", (word.state & kDue) != 0);
    facts.Add("finished_in_pass", (word.state & kFinishedInPass) != 0);
    facts.Add("counter", static_cast<std::uint64_t>(word.state & kCounter));
    // A review value of zero means the word is not yet learned; otherwise the value above the low
    // four bits is the base minute and the low four bits the stage, e.g. 83 gives base minute 5
    // and stage 3.
    facts.Add("learned", review != 0);
    facts.Add("review_base_minute", std::uint64_t{review >> 4});
    facts.Add("review_stage", std::uint64_t{review & 15});
    return facts;
}

}  // namespace

std::optional<Facts> DrillFacts(CourseFile& courseFile) {
    DrillCourse drill;
    std::vector<std::uint32_t> reviews;
    // The progress read fills reviews, which the word loop below reads by each word's number.
    if (!OpenDrillCourse(drill, courseFile) || !ReadDrillProgress(drill, reviews)) return std::nullopt;
    const DrillState& state = drill.state;
    Facts facts;
    facts.Add("word_count", std::uint64_t{state.wordCount});
    facts.Add("picture_count", std::uint64_t{drill.pictures.size()});
    facts.Add("initialised", (state.flags & kDrillInitialised) != 0);
    facts.Add("start_minute", std::uint64_t{drill.startMinute});
    std::vector<Facts> positions;
    for (const std::uint16_t position : state.savedPositions) {
        Facts entry;
        entry.Add("position", std::uint64_t{position});
        positions.push_back(std::move(entry));
    }
    facts.Add("list_positions", std::move(positions));
    std::vector<Facts> pictures;
    for (const CoursePicture& picture : drill.pictures) pictures.push_back(PictureFacts(picture));
    facts.Add("pictures", std::move(pictures));
    std::vector<Facts> words;
    // The first word that LoadDrillWord refuses ends the whole reading with nullopt, so no partial
    // word list is returned.
    for (std::uint16_t i = 0; i < state.wordCount; ++i) {
        DrillWord word;
        if (!LoadDrillWord(drill, word, i)) return std::nullopt;
        words.push_back(WordFacts(word, reviews[i], drill.pictures.size()));
    }
    facts.Add("words", std::move(words));
    return facts;
}

}  // namespace vane
