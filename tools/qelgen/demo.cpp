#include "tools/qelgen/demo.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <system_error>

#include "tools/qelgen/container.h"
#include "tools/qelgen/demo_dictionary.h"
#include "tools/qelgen/demo_drill.h"
#include "tools/qelgen/demo_exam.h"
#include "tools/qelgen/listen_demo.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/text_demo.h"

namespace vane::qelgen {
namespace {

// One courseware of each type with a body of its own; the listening course
// and the exam (spoken audio) and the dictionaries are written by their own
// functions.
struct DemoCourse {
    const char* fileName;
    std::uint8_t courseType;
    const char16_t* title;
    std::uint32_t courseId;
    bool companionAudio;
    void (*content)(ByteWriter&);
    std::uint32_t workSize = 0;  // 0: room for the body
};

constexpr DemoCourse kDemoCourses[] = {
    // A work area of 64 KiB gives the long story a window that moves on.
    {"reading.qel", 2, u"阅读示例 Reading", 90002, false, WriteDemoReading, 65536},
    {"drill.qel", 4, u"单词示例 Word drill", 90004, false,
     [](ByteWriter& out) { WriteDrillBody(out, DemoDrill()); }},
    {"sentences.qel", 5, u"句子示例 Sentences", 90005, true, WriteDemoSentences},
};

constexpr std::uint32_t kDemoAudioMs = 10000;

// qel.cfg as the player lays it out: its size, marker and the four records
// of the dictionary choice (three dictionaries, then the voice library).
constexpr std::size_t kConfigSize = 14867;
constexpr std::uint8_t kConfigMarker = 88;
constexpr std::size_t kChoiceOffset = 1721;
constexpr std::size_t kChoiceRecord = 200;

struct ChosenFile {
    const char16_t* path;
    std::uint8_t courseType;
};
constexpr ChosenFile kDemoChoice[] = {
    {u"\\My Documents\\Verbanta\\dictionary.qel", 3},
    {u"\\My Documents\\Verbanta\\thesaurus.qel", 3},
    {nullptr, 0},
    {u"\\My Documents\\Verbanta\\voices.qel", 7},
};

// A record: kind 1 (a file), the path's length, the course type, a spare
// byte, then the path in UTF-16LE with its terminator.
void WriteChoiceRecord(Bytes& config, std::size_t record, const ChosenFile& chosen) {
    if (!chosen.path) return;
    const std::u16string path(chosen.path);
    const std::size_t at = kChoiceOffset + record * kChoiceRecord;
    config[at] = 1;
    config[at + 1] = static_cast<std::uint8_t>(path.size());
    config[at + 2] = chosen.courseType;
    for (std::size_t i = 0; i < path.size(); ++i) {
        config[at + 4 + 2 * i] = static_cast<std::uint8_t>(path[i] & 0xFF);
        config[at + 5 + 2 * i] = static_cast<std::uint8_t>(path[i] >> 8);
    }
}

// Chooses the demo's dictionaries and voice library in a new qel.cfg; one a
// learner already has is left alone.
bool WriteDemoConfig(const std::filesystem::path& dataFolder) {
    const std::filesystem::path path = dataFolder / "qel.cfg";
    if (std::filesystem::exists(path)) return true;
    Bytes config(kConfigSize, 0);
    config[0] = kConfigMarker;
    for (std::size_t record = 0; record < std::size(kDemoChoice); ++record)
        WriteChoiceRecord(config, record, kDemoChoice[record]);
    return WriteFileBytes(path, config);
}

}  // namespace

bool WriteFileBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

bool WriteDemoTree(const std::filesystem::path& root) {
    const std::filesystem::path folder = root / "My Documents" / "Verbanta";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    bool spoken = false;
    if (!WriteDemoListening(folder, spoken)) return false;
    if (!spoken) std::fprintf(stderr, "qelgen: espeak-ng or lame is missing; the listening demo is silent\n");
    const Bytes audio = SilentMp3(Mp3FramesFor(kDemoAudioMs));
    for (const DemoCourse& course : kDemoCourses) {
        CoursewarePlan plan;
        plan.courseType = course.courseType;
        plan.title = course.title;
        plan.courseId = course.courseId;
        if (course.workSize) plan.workSize = course.workSize;
        const Image image = BuildCourseware(plan, course.content);
        const std::filesystem::path file = folder / course.fileName;
        if (!WriteFileBytes(file, image.bytes)) return false;
        if (course.companionAudio && !WriteFileBytes(std::filesystem::path(file).replace_extension(".mp3"), audio))
            return false;
    }
    bool examSpoken = false;
    if (!WriteDemoExam(folder / "exam.qel", examSpoken)) return false;
    if (!examSpoken) std::fprintf(stderr, "qelgen: espeak-ng or lame is missing; the exam's passages are silent\n");
    for (const DemoFile& file : DemoDictionaryFiles()) {
        if (!WriteFileBytes(folder / file.name, file.bytes)) return false;
    }
    bool voices = false;
    if (!WriteDemoVoices(folder, voices)) return false;
    if (!voices) std::fprintf(stderr, "qelgen: espeak-ng or lame is missing; the voice library is silent\n");
    if (!WriteDemoConfig(root / "My Documents")) return false;
    if (!WriteDemoSeries(folder)) return false;
    return WriteDemoPackage(root / "lessons.qep");
}

}  // namespace vane::qelgen
