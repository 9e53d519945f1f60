#include "apps/qelinspect/drill_printer.h"

#include <cstdio>
#include <vector>

#include "apps/qelinspect/text_output.h"
#include "course/drill_course.h"

namespace vane {
namespace {

std::string Line(const char* label, const std::string& value, int indent = 2) {
    char head[48];
    std::snprintf(head, sizeof head, "%*s%-*s", indent, "", 18 - indent, label);
    return head + value + "\n";
}

std::u16string PhoneticText(const std::vector<std::uint8_t>& bytes) {
    return std::u16string(bytes.begin(), bytes.end());
}

std::string Bool(bool value) { return value ? "true" : "false"; }

std::string StateText(std::uint8_t state) {
    using namespace drill_word_state;
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02x", state);
    std::string text = hex;
    if (state & kNew) text += " new";
    if (state & kNote) text += " note";
    if (state & kDue) text += " due";
    if (state & kFinishedInPass) text += " finished-in-pass";
    return text + ", counter " + std::to_string(state & kCounter);
}

std::string ReviewText(std::uint32_t review) {
    if (review == 0) return "never learned";
    return "base minute " + std::to_string(review >> 4) + ", stage " + std::to_string(review & 15);
}

void AddWordText(std::string& out, const DrillWord& word, std::uint32_t review,
                 std::size_t pictureCount) {
    out += Line(("word " + std::to_string(word.index)).c_str(), PrintableText(word.headword));
    out += Line("phonetic", PrintableText(PhoneticText(word.phonetic)), 4);
    out += Line("explanation", PrintableText(word.explanation), 4);
    const std::u16string* texts[][2] = {{&word.example1, &word.translation1},
                                        {&word.example2, &word.translation2}};
    for (const auto& pair : texts) {
        if (pair[0]->empty() && pair[1]->empty()) continue;
        out += Line("example", PrintableText(*pair[0]), 4);
        out += Line("translation", PrintableText(*pair[1]), 4);
    }
    if (!word.notes.empty()) out += Line("notes", PrintableText(word.notes), 4);
    if (word.picture < pictureCount) out += Line("picture", std::to_string(word.picture), 4);
    out += Line("state", StateText(word.state), 4);
    out += Line("review", ReviewText(review), 4);
}

std::string WordJson(const DrillWord& word, std::uint32_t review, std::size_t pictureCount) {
    using namespace drill_word_state;
    std::string out = "{\"index\":" + std::to_string(word.index);
    out += ",\"headword\":" + JsonString(word.headword);
    out += ",\"phonetic\":" + JsonString(PhoneticText(word.phonetic));
    out += ",\"explanation\":" + JsonString(word.explanation);
    out += ",\"example1\":" + JsonString(word.example1);
    out += ",\"translation1\":" + JsonString(word.translation1);
    out += ",\"example2\":" + JsonString(word.example2);
    out += ",\"translation2\":" + JsonString(word.translation2);
    out += ",\"notes\":" + JsonString(word.notes);
    out += ",\"picture\":" + (word.picture < pictureCount ? std::to_string(word.picture) : "null");
    out += ",\"state\":" + std::to_string(word.state);
    out += ",\"in_learn\":" + Bool(word.state & kNew);
    out += ",\"in_notes\":" + Bool(word.state & kNote);
    out += ",\"in_review\":" + Bool(word.state & kDue);
    out += ",\"counter\":" + std::to_string(word.state & kCounter);
    out += ",\"learned\":" + Bool(review != 0);
    out += ",\"review_base_minute\":" + std::to_string(review >> 4);
    out += ",\"review_stage\":" + std::to_string(review & 15) + "}";
    return out;
}

}  // namespace

CourseContent InspectDrill(CourseFile& courseFile) {
    CourseContent content;
    DrillCourse drill;
    std::vector<std::uint32_t> reviews;
    if (!OpenDrillCourse(drill, courseFile)) {
        content.error = "the word or picture counts or offsets do not fit the file or the work area";
        return content;
    }
    if (!ReadDrillProgress(drill, reviews)) {
        content.error = "the progress cannot be read";
        return content;
    }
    const DrillState& state = drill.state;
    const bool initialised = (state.flags & kDrillInitialised) != 0;
    const std::size_t pictures = drill.pictures.size();
    std::string positions;
    for (const std::uint16_t position : state.savedPositions)
        positions += (positions.empty() ? "" : " ") + std::to_string(position);

    std::string& text = content.text;
    text += Line("words", std::to_string(state.wordCount));
    text += Line("pictures", std::to_string(pictures));
    text += Line("progress", initialised ? "initialised, start minute " + std::to_string(drill.startMinute)
                                         : "not initialised");
    text += Line("list positions", positions);
    std::string json = ",\"drill\":{\"word_count\":" + std::to_string(state.wordCount);
    json += ",\"picture_count\":" + std::to_string(pictures);
    json += ",\"initialised\":" + Bool(initialised);
    json += ",\"start_minute\":" + std::to_string(drill.startMinute);
    json += ",\"list_positions\":[";
    for (std::size_t i = 0; i < state.savedPositions.size(); ++i)
        json += (i ? "," : "") + std::to_string(state.savedPositions[i]);
    json += "],\"pictures\":[";
    for (std::size_t i = 0; i < pictures; ++i) {
        const CoursePicture& picture = drill.pictures[i];
        text += Line(("picture " + std::to_string(i)).c_str(),
                     "offset " + std::to_string(picture.offset) + ", " + std::to_string(picture.size) +
                         " bytes");
        json += std::string(i ? "," : "") + "{\"offset\":" + std::to_string(picture.offset) +
                ",\"size\":" + std::to_string(picture.size) + "}";
    }
    json += "],\"words\":[";
    for (std::uint16_t i = 0; i < state.wordCount; ++i) {
        DrillWord word;
        if (!LoadDrillWord(drill, word, i)) {
            content.error = "word " + std::to_string(i) + " cannot be read: a damaged record";
            break;
        }
        AddWordText(text, word, reviews[i], pictures);
        json += (i ? "," : "") + WordJson(word, reviews[i], pictures);
    }
    content.json = json + "]}";
    return content;
}

}  // namespace vane
