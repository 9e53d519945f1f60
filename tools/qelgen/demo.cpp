#include "tools/qelgen/demo.h"

#include <fstream>
#include <string>
#include <system_error>

#include "tools/qelgen/container.h"
#include "tools/qelgen/media.h"

namespace vane::qelgen {
namespace {

// One courseware of each type. Until a type's content is written here its
// body is its state block, zeroed: a course with nothing in it yet.
struct DemoCourse {
    const char* fileName;
    std::uint8_t courseType;
    const char16_t* title;
    std::uint32_t courseId;
    std::size_t stateBytes;
    bool companionAudio;
};

constexpr DemoCourse kDemoCourses[] = {
    {"listening.qel", 1, u"听力示例 Listening", 90001, 28, true},
    {"reading.qel", 2, u"阅读示例 Reading", 90002, 508, false},
    {"dictionary.qel", 3, u"词典示例 Dictionary", 90003, 24, false},
    {"drill.qel", 4, u"单词示例 Word drill", 90004, 28, false},
    {"sentences.qel", 5, u"句子示例 Sentences", 90005, 508, true},
    {"exam.qel", 6, u"考试示例 Exam", 90006, 20, true},
    {"voices.qel", 7, u"发音示例 Voices", 90007, 24, true},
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
        const Image image =
            BuildCourseware(spec, [&](ByteWriter& out) { out.Zeros(course.stateBytes); });
        const std::filesystem::path file = folder / course.fileName;
        if (!WriteFile(file, image.bytes)) return false;
        if (course.companionAudio && !WriteFile(std::filesystem::path(file).replace_extension(".mp3"), audio))
            return false;
    }
    return WriteDemoSeries(folder);
}

}  // namespace vane::qelgen
