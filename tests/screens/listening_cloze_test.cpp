// The cloze text in the sentence view: its blanks wrap as the words they
// hide, at every cloze ratio, in both touch profiles and both fonts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/mode_settings.h"
#include "screens/listening/listening_playback.h"
#include "screens/listening/listening_screen.h"
#include "tests/screens/listening_rig.h"
#include "ui/draw.h"
#include "ui/text_layout_view.h"
#include "ui/text_painter.h"

namespace vane {
namespace {

using testing::ListeningRig;

// Words of letters and apostrophes between single spaces, punctuation
// right behind its word: a line may end only behind a space.
const std::u16string kSentences[] = {
    u"Excuse me, could you possibly tell me whether the afternoon train to Cambridge "
    u"leaves from platform seven or platform eleven?",
    u"Everybody thought the complicated arrangements for yesterday's celebration were "
    u"absolutely wonderful, although nobody remembered the photographs.",
    u"I wouldn't recommend travelling overnight, because the motorways become "
    u"unexpectedly crowded whenever holidaymakers return from their destinations.",
    u"She carefully explained, sentence by sentence, how the international "
    u"conference's scheduling committee had reorganised everything.",
};

// One parameter set: the name used for the test's name and its printing, the device profile, and
// the large-font setting.
struct ClozeView {
    const char* name;
    ProfileId profile;
    bool largeFont;
};

// gtest calls this to print the parameter in failure messages, so they show the view's name rather
// than raw bytes.
void PrintTo(const ClozeView& v, std::ostream* out) { *out << v.name; }

class ClozeLines : public ::testing::TestWithParam<ClozeView> {};

// Every line but the last ends behind a space (so no blank is split), and
// the next word, or blank, with its punctuation would not have fitted on it.
TEST_P(ClozeLines, BreakOnlyBetweenWordsAndTakeWhatFits) {
    // Gives the course as many sentences as kSentences and then puts these texts in their place.
    qelgen::ListenCoursePlan course = testing::SecondSentences(static_cast<int>(std::size(kSentences)));
    for (std::size_t i = 0; i < std::size(kSentences); ++i) course.sentences[i].text = kSentences[i];
    testing::ListeningRigOptions options;
    options.profile = GetParam().profile;
    ListeningRig rig(course, options);
    AppContext& ctx = rig.ctx();
    ASSERT_TRUE(ctx.listening);
    const TextLayout& view = ctx.mainLayout;
    // Goes through ratios 0 to 5 inclusive; only a nonzero ratio must show at least one blank.
    for (std::uint8_t ratio = 0; ratio <= 5; ++ratio) {
        ctx.modeSettings[listen_setting::kLargeFont] = GetParam().largeFont;
        ctx.modeSettings[listen_setting::kCloze] = ratio;
        ApplyListeningSettings(ctx);
        for (std::uint32_t s = 0; s < std::size(kSentences); ++s) {
            JumpToSentence(ctx, s);
            const std::u16string_view text = rig.views().clozeText;
            // The blanks keep the sentence's length, so an offset into the cloze text is the same
            // offset into the sentence.
            ASSERT_EQ(text.size(), kSentences[s].size());
            if (ratio > 0) {
                ASSERT_NE(text.find(u'_'), std::u16string_view::npos) << "ratio " << int(ratio);
            }
            // Measures with font 1 for the large font and font 0 otherwise, so the widths below
            // use the setting the layout was given.
            TextDrawing drawing = BeginTextDrawing(ctx, GetParam().largeFont ? 1 : 0);
            const auto width = [&ctx](std::u16string_view part) {
                return TextWidth(part, ctx.textPainter, nullptr);
            };
            ASSERT_GT(view.lineCount, 1u) << "sentence " << s;
            std::size_t start = 0;
            for (std::uint32_t line = 0; line < view.lineCount; ++line) {
                LinePosition position;
                ASSERT_TRUE(PositionOfLine(view, line, position));
                // Each line must begin exactly where the one before ended, checked as a pointer
                // into the same text.
                ASSERT_EQ(position.text, text.data() + start);
                const std::size_t end = start + position.count;
                const std::u16string_view shown = text.substr(start, position.count);
                const std::string where = "ratio " + std::to_string(ratio) + " sentence " +
                                          std::to_string(s) + " line " + std::to_string(line);
                if (line + 1 < view.lineCount) {
                    // nextSpace ends the word or blank that starts the next line. With no later
                    // space, find gives npos and min clamps it to the text's end.
                    const std::size_t nextSpace = std::min(text.find(u' ', end), text.size());
                    EXPECT_EQ(text[end - 1], u' ') << where << " ends inside a word or blank";
                    // The line plus the next word, without that word's trailing space, must be
                    // wider than the view; otherwise the layout broke the line too early.
                    // Punctuation counts with its word, since no space comes before it.
                    EXPECT_GT(width(text.substr(start, nextSpace - start)), view.width)
                        << where << ": the next word would have fitted";
                }
                // Trailing spaces are trimmed before measuring, so they may overhang the view. A
                // line of spaces only gives npos + 1 == 0 and measures as empty.
                EXPECT_LE(width(shown.substr(0, shown.find_last_not_of(u' ') + 1)), view.width) << where;
                start = end;
            }
            // The lines together must cover the whole text, with nothing left over.
            EXPECT_EQ(start, text.size());
        }
    }
}

// The name lambda makes each view's name the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(Listening, ClozeLines,
                         ::testing::Values(ClozeView{"VgaNormalFont", ProfileId::Vga, false},
                                           ClozeView{"VgaLargeFont", ProfileId::Vga, true},
                                           ClozeView{"QvgaNormalFont", ProfileId::QvgaPocketPc, false},
                                           ClozeView{"QvgaLargeFont", ProfileId::QvgaPocketPc, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vane
