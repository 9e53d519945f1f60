/*
 * Classifies paths by their three-character extension and rewrites extensions, either as a new
 * string or in place inside a CourseRef, where the old letters are parked behind the terminator
 * and a spare character so that a call with empty letters restores them.
 */
#include "course/course_paths.h"

#include <algorithm>

#include "base/text_convert.h"
#include "course/course_ref.h"

namespace vane {
namespace {

constexpr std::size_t kExtensionChars = 3;

bool EndsInExtension(std::u16string_view path) {
    return path.size() > kExtensionChars && path[path.size() - kExtensionChars - 1] == u'.';
}

}  // namespace

int CourseFileKind(std::u16string_view path) {
    // At least five characters, so ".qel" alone is neither.
    if (path.size() < kExtensionChars + 2 || !EndsInExtension(path)) return kNeitherPath;
    const std::u16string_view extension = path.substr(path.size() - kExtensionChars);
    if (EqualIgnoringAsciiCase(extension, u"qel")) return kCoursewarePath;
    if (EqualIgnoringAsciiCase(extension, u"qep")) return kPackagePath;
    return kNeitherPath;
}

bool SwapPathExtension(CourseRef& ref, std::u16string_view letters) {
    const std::size_t length = ref.length;
    // Parking uses indices length + 2 to length + 4: with length 10 the extension sits at 7 to 9
    // and the parked copy at 12 to 14.
    if (ref.kind != static_cast<std::uint8_t>(CourseRefKind::File) || length < kExtensionChars ||
        length + 2 + kExtensionChars > ref.path.size()) {
        return false;
    }
    char16_t* const extension = ref.path.data() + length - kExtensionChars;
    char16_t* const parked = ref.path.data() + length + 2;
    if (letters.empty()) {
        std::copy_n(parked, kExtensionChars, extension);
        return true;
    }
    if (letters.size() != kExtensionChars) return false;
    // Parking comes before overwriting; the other order would park the new letters.
    std::copy_n(extension, kExtensionChars, parked);
    std::copy_n(letters.begin(), kExtensionChars, extension);
    return true;
}

std::optional<std::u16string> WithExtension(std::u16string_view path,
                                            std::u16string_view extension) {
    if (!EndsInExtension(path)) return std::nullopt;
    // The dot stays, so "b.qel" with "mp3" gives "b.mp3".
    std::u16string result(path.substr(0, path.size() - kExtensionChars));
    result += extension;
    return result;
}

std::optional<std::u16string_view> FileNameOf(std::u16string_view path) {
    const std::size_t slash = path.rfind(u'\\');
    if (slash == std::u16string_view::npos) return std::nullopt;
    return path.substr(slash + 1);
}

}  // namespace vane
