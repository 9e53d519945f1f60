#include "tools/qelgen/demo.h"

#include <fstream>
#include <string>
#include <system_error>

#include "tools/qelgen/container.h"
#include "tools/qelgen/demo_dictionary.h"
#include "tools/qelgen/listen_demo.h"
#include "tools/qelgen/media.h"
#include "tools/qelgen/text_demo.h"

namespace vane::qelgen {
namespace {

// One courseware of each type. A type without content written here has its
// state block, zeroed: a course with nothing in it yet.
struct DemoCourse {
    const char* fileName;
    std::uint8_t courseType;
    const char16_t* title;
    std::uint32_t courseId;
    std::size_t stateBytes;
    bool companionAudio;
    void (*content)(ByteWriter&) = nullptr;
    std::uint32_t workSize = 0;  // 0: room for the body
};

constexpr DemoCourse kDemoCourses[] = {
    {"listening.qel", 1, u"听力示例 Listening", 90001, 28, true, WriteDemoListening},
    // A work area of 64 KiB gives the long story a window that moves on.
    {"reading.qel", 2, u"阅读示例 Reading", 90002, 508, false, WriteDemoReading, 65536},
    {"drill.qel", 4, u"单词示例 Word drill", 90004, 28, false},
    {"sentences.qel", 5, u"句子示例 Sentences", 90005, 508, true, WriteDemoSentences},
    {"exam.qel", 6, u"考试示例 Exam", 90006, 20, true},
};

constexpr std::uint32_t kDemoAudioMs = 10000;

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out.flush());
}

}  // namespace

bool WriteDemoTree(const std::filesystem::path& root) {
    const std::filesystem::path folder = root / "My Documents" / "Verbanta";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return false;
    const Bytes audio = SilentMp3(Mp3FramesFor(kDemoAudioMs));
    for (const DemoCourse& course : kDemoCourses) {
        CoursewareSpec spec;
        spec.courseType = course.courseType;
        spec.title = course.title;
        spec.courseId = course.courseId;
        if (course.workSize) spec.workSize = course.workSize;
        const Image image = BuildCourseware(spec, [&](ByteWriter& out) {
            if (course.content)
                course.content(out);
            else
                out.Zeros(course.stateBytes);
        });
        const std::filesystem::path file = folder / course.fileName;
        if (!WriteFile(file, image.bytes)) return false;
        if (course.companionAudio && !WriteFile(std::filesystem::path(file).replace_extension(".mp3"), audio))
            return false;
    }
    for (const DemoFile& file : DemoDictionaryFiles()) {
        if (!WriteFile(folder / file.name, file.bytes)) return false;
    }
    return true;
}

}  // namespace vane::qelgen
