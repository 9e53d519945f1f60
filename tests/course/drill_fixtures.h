// Word drills made by the courseware writer and opened from memory, and a
// clock set in the minutes that study times are kept in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/pseudo_random.h"
#include "course/drill/drill_course.h"
#include "platform/headless/headless_host.h"
#include "tests/course/stored_course.h"
#include "tools/qelgen/container.h"
#include "tools/qelgen/drill_builder.h"
#include "tools/qelgen/media.h"

namespace vane::testing {

// Minutes since 1601 at the Unix epoch.
constexpr std::uint32_t kMinutesAt1970 = 194074560;
// Some day in the learner's life, in minutes since 1601.
constexpr std::uint32_t kSomeMinute = 222407893;

inline void SetMinute(headless::VirtualClock& clock, std::uint32_t minutesSince1601) {
    clock.unixSeconds = (static_cast<std::int64_t>(minutesSince1601) - kMinutesAt1970) * 60;
}

inline std::u16string Number16(std::size_t i) {
    const std::string digits = std::to_string(i);
    return std::u16string(digits.begin(), digits.end());
}

// Word i: headword "wordI", explanation "解释I" and one example.
inline qelgen::DrillWordPlan NumberedWord(std::size_t i) {
    const std::u16string n = Number16(i);
    qelgen::DrillWordPlan word;
    word.headword = u"word" + n;
    word.explanation = u"解释" + n;
    word.example1 = u"An example of word" + n + u".";
    word.translation1 = u"例句" + n;
    word.phonetic = {'w', '@', ':', 'd'};
    return word;
}

inline qelgen::DrillPlan NumberedDrill(std::size_t words, bool initialised = true) {
    qelgen::DrillPlan plan;
    plan.initialised = initialised;
    for (std::size_t i = 0; i < words; ++i) plan.words.push_back(NumberedWord(i));
    return plan;
}

inline qelgen::Image BuildDrill(const qelgen::DrillPlan& drill,
                                qelgen::Layout layout = qelgen::Layout::Plain,
                                std::optional<std::uint32_t> workSize = std::nullopt) {
    qelgen::CoursewarePlan plan;
    plan.courseType = 4;
    plan.title = u"Drill";
    plan.layout = layout;
    plan.workSize = workSize;
    if (layout == qelgen::Layout::Embedded) plan.prefix = qelgen::SilentMp3(2);
    return qelgen::BuildCourseware(plan, [&](qelgen::ByteWriter& out) { qelgen::WriteDrillBody(out, drill); });
}

// A drill courseware in memory and the work object it is loaded into.
struct StoredDrill {
    explicit StoredDrill(const qelgen::Image& image, bool embedded = false)
        : image(image), store(std::make_shared<StoredCourse>(image.bytes)), embedded(embedded) {
        Reopen();
        SetReviewIntervals(drill, kDrillReviewMinutes);
    }

    // A fresh work object over the same bytes, as after closing and opening.
    void Reopen() { courseFile = OpenStoredCourse(store, embedded); }

    DrillLoadResult Load(std::uint32_t minute, DrillProgressLoad how = DrillProgressLoad::kLoad) {
        SetMinute(clock, minute);
        return LoadDrillProgress(drill, *courseFile, how, clock, random);
    }

    std::uint8_t FileState(std::size_t word) const { return store->bytes[image.At("states") + word]; }
    std::uint32_t FileReview(std::size_t word) const {
        const std::size_t at = image.At("reviews") + 4 * word;
        const auto& b = store->bytes;
        return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
    }

    qelgen::Image image;
    std::shared_ptr<StoredCourse> store;
    bool embedded;
    std::unique_ptr<CourseFile> courseFile;
    headless::VirtualClock clock;
    PseudoRandom random;
    DrillCourse drill;
};

}  // namespace vane::testing
