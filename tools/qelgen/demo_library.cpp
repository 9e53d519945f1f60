// Series for the demo's courseware lists: copies of the demo's reading and
// listening courseware (and the listening companion audio) under titles
// that group into series, and one title that almost does.
#include <array>
#include <fstream>
#include <iterator>

#include "tools/qelgen/byte_writer.h"
#include "tools/qelgen/demo.h"

namespace vane::qelgen {
namespace {

// Header fields: the title length at byte 3, the course id at 4, the title
// (UTF-16, up to 40 characters) from byte 212 to the header's end.
constexpr std::size_t kTitleLengthAt = 3;
constexpr std::size_t kCourseIdAt = 4;
constexpr std::size_t kTitleAt = 212;

struct SeriesCopy {
    const char* source;  // a demo courseware in the same folder
    const char* fileName;
    const char16_t* title;
    std::uint32_t courseId;
};

constexpr SeriesCopy kSeriesCopies[] = {
    {"reading.qel", "nce1.qel", u"新概念英语-第一册", 90101},
    {"reading.qel", "nce2.qel", u"新概念英语-第二册", 90102},
    {"reading.qel", "nce3.qel", u"新概念英语-第三册", 90103},
    {"listening.qel", "unit1.qel", u"Unit-1 Greetings", 90111},
    {"listening.qel", "unit2.qel", u"Unit-2 Numbers", 90112},
    {"listening.qel", "unit3.qel", u"Unit3 Colours", 90113},
};

Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Retitle(Bytes& courseware, std::u16string_view title, std::uint32_t courseId) {
    if (courseware.size() < kHeaderBytes) return false;
    courseware[kTitleLengthAt] = static_cast<std::uint8_t>(title.size());
    for (std::size_t i = 0; i < 4; ++i)
        courseware[kCourseIdAt + i] = static_cast<std::uint8_t>(courseId >> (8 * i));
    std::fill(courseware.begin() + kTitleAt, courseware.begin() + kHeaderBytes, 0);
    for (std::size_t i = 0; i < title.size(); ++i) {
        courseware[kTitleAt + 2 * i] = static_cast<std::uint8_t>(title[i]);
        courseware[kTitleAt + 2 * i + 1] = static_cast<std::uint8_t>(title[i] >> 8);
    }
    return true;
}

}  // namespace

bool WriteDemoSeries(const std::filesystem::path& folder) {
    for (const SeriesCopy& copy : kSeriesCopies) {
        const std::filesystem::path source = folder / copy.source;
        Bytes courseware = ReadFile(source);
        if (!Retitle(courseware, copy.title, copy.courseId)) return false;
        const std::filesystem::path target = folder / copy.fileName;
        if (!WriteFileBytes(target, courseware)) return false;
        const std::filesystem::path audio = std::filesystem::path(source).replace_extension(".mp3");
        if (std::filesystem::exists(audio) &&
            !WriteFileBytes(std::filesystem::path(target).replace_extension(".mp3"), ReadFile(audio)))
            return false;
    }
    return true;
}

}  // namespace vane::qelgen
