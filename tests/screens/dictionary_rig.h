// A device whose qel.cfg chooses dictionaries the courseware writer made, in
// a screen profile: the dictionary screen's tests start from it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "core/config_file.h"
#include "core/main_window.h"
#include "core/mode_switch.h"
#include "course/course_ref.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/dictionary/word_lookup.h"
#include "tests/core/test_device.h"
#include "tests/course/dictionary_fixtures.h"

namespace vane::testing {

using Words = std::vector<std::u16string>;

// Stands for a dictionary without words.
inline const std::u16string kNoWords = u"(none)";

// A device whose qel.cfg chooses a dictionary per non-empty word list.
class DictionaryRig {
public:
    explicit DictionaryRig(const std::array<Words, 3>& dictionaries) {
        std::array<std::optional<qelgen::DictionaryPlan>, 3> plans;
        for (std::size_t i = 0; i < 3; ++i) {
            if (dictionaries[i].empty()) continue;
            plans[i] = fixtures::WordsPlan(dictionaries[i] == Words{kNoWords} ? Words{} : dictionaries[i], 2);
        }
        Choose(plans);
    }
    // One dictionary of the plan's words, under the title given or the rig's own.
    explicit DictionaryRig(const qelgen::DictionaryPlan& plan, std::u16string title = {}) : firstTitle(std::move(title)) {
        Choose({plan, std::nullopt, std::nullopt});
    }
    // The same on a device of that profile.
    DictionaryRig(ProfileId profile, const qelgen::DictionaryPlan& plan) : device(profile) {
        Choose({plan, std::nullopt, std::nullopt});
    }

    void Choose(const std::array<std::optional<qelgen::DictionaryPlan>, 3>& plans) {
        std::vector<std::uint8_t> fresh(config::kSize, 0);
        fresh[0] = config::kMarker;
        WriteHostFile(device.ConfigPath(), fresh);
        EXPECT_TRUE(OpenConfigFile(ctx, u"\\My Documents\\"));
        ctx.fontMetrics[0].cjkLineHeight = 16;  // eleven rows a page at QVGA
        std::array<CourseRef, 4> refs{};
        std::array<const CourseRef*, 4> chosen{};
        for (std::size_t i = 0; i < 3; ++i) {
            if (!plans[i]) continue;
            const std::string name = "dict" + std::to_string(i) + ".qel";
            qelgen::CoursewarePlan course = fixtures::DictionaryCourseware(qelgen::Layout::Plain);
            course.title = i == 0 && !firstTitle.empty()
                               ? firstTitle
                               : u"Dictionary " + std::u16string(1, static_cast<char16_t>(u'0' + i));
            WriteHostFile(device.DataFolder() / name, qelgen::BuildDictionary(course, *plans[i]).bytes);
            EXPECT_TRUE(MakeCourseRef(u"\\My Documents\\" + std::u16string(name.begin(), name.end()),
                                      kCourseRefRecordSlot, refs[i]));
            chosen[i] = &refs[i];
        }
        auto block = AccessDictionarySelection(ctx);
        EXPECT_TRUE(block && AccessDictionarySelection(ctx, *block, chosen));
    }

    // The dictionary screen on the main window, showing the word's entry.
    bool ShowEntry(std::u16string_view word) {
        return SetUpMainWindow(ctx, u"") && SwitchMode(ctx, kDictionaryScreen, 0, 0) == kSwitchDone &&
               LookUpWord(ctx, word, LookUpMode::EntryOnly) == kLookedUp;
    }
    DictionaryState& State() { return *ctx.dictionary; }
    std::vector<std::size_t> Contributing() {
        std::vector<std::size_t> slots;
        for (std::size_t i = 0; i < kDictionarySlots; ++i)
            if (State().slots[i].Contributes()) slots.push_back(i);
        return slots;
    }
    std::uint32_t ListWord() { return State().listCursor; }
    std::vector<std::uint8_t> StoredRecord(std::size_t index) {
        const std::vector<std::uint8_t> all = ReadHostFile(device.ConfigPath());
        const auto at = static_cast<std::ptrdiff_t>(config::kDictionarySelectionOffset + index * 200);
        return std::vector<std::uint8_t>(all.begin() + at, all.begin() + at + 200);
    }

    std::u16string firstTitle;
    TestDevice device{ProfileId::QvgaPocketPc};
    AppContext& ctx = device.ctx;
};

}  // namespace vane::testing
