#include "tools/qelgen/demo.h"

#include <cstdio>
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
// (spoken audio) and the dictionaries are written by their own functions.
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
    {"exam.qel", 6, u"考试示例 Exam", 90006, true, [](ByteWriter& out) { WriteExamBody(out, DemoExam()); }},
};

constexpr std::uint32_t kDemoAudioMs = 10000;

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
    for (const DemoFile& file : DemoDictionaryFiles()) {
        if (!WriteFileBytes(folder / file.name, file.bytes)) return false;
    }
    if (!WriteDemoSeries(folder)) return false;
    return WriteDemoPackage(root / "lessons.qep");
}

}  // namespace vane::qelgen
