/*
 * Builds the window caption from the screen mode and the item that mode shows now, and hands it to
 * the host only when it changed. CaptionTitle takes the mode's name from kModeNames by screenMode.
 * It then asks CurrentItem for an item, and joins the two with '》', cut to kMaxCaption.
 * CurrentItem gives the dictionary's title while the pop-up dictionary is shown, else a per-mode
 * title. UpdateCaptionTitle keeps the last caption set in ctx.shell.caption, so repeated calls
 * with an unchanged screen cost only a comparison.
 */
#include "keypad/caption_title.h"

#include <optional>
#include <string_view>

#include "core/app_context.h"
#include "core/message_table.h"
#include "course/exam/exam_course.h"
#include "course/text/text_course.h"
#include "download/download_work.h"
#include "screens/dictionary/dictionary_state.h"
#include "screens/exam/exam_state.h"
#include "screens/text/text_screen_state.h"

namespace vane {
namespace {

// Indexed directly by screenMode; a mode at or past its end gets the product title instead (see
// CaptionTitle).
constexpr std::u16string_view kModeNames[] = {
    u"", u"Audilo", u"Legibo", u"Lexivo", u"Vocabo", u"Frasio", u"Probato", u"下载中心",
};

bool PopupDictionaryShown(const AppContext& ctx) {
    // The status is kept as a raw byte, so it is compared against the enum's value cast to that
    // type.
    return ctx.popupDictionaryStatus == static_cast<std::uint8_t>(PopupDictionaryStatus::Shown);
}

std::optional<std::u16string_view> DictionaryTitle(const AppContext& ctx) {
    // An out-of-range slot number gives no item rather than indexing past slots.
    if (!ctx.dictionary || ctx.dictionary->currentSlot >= kDictionarySlots) return std::nullopt;
    const DictionarySlot& slot = ctx.dictionary->slots[ctx.dictionary->currentSlot];
    // A closed slot leaves the caption as the mode name alone.
    if (!slot.IsOpen()) return std::nullopt;
    return slot.dictionary.courseFile->Title();
}

std::optional<std::u16string_view> ChapterTitle(AppContext& ctx) {
    const TextCourse* course = LoadedCourse(ctx);
    // No loaded course, or one with no current chapter, gives no item.
    if (!course || !course->current) return std::nullopt;
    return CurrentChapterTitle(*course);
}

std::optional<std::u16string_view> PaperTitleShown(AppContext& ctx) {
    const ExamScreen* screen = PaperShown(ctx);
    if (!screen) return std::nullopt;
    return PaperTitle(screen->course, screen->course.state.currentPaper);
}

// The current item, the pop-up dictionary before the mode's own.
std::optional<std::u16string_view> CurrentItem(AppContext& ctx) {
    // Checked before any mode test, so the pop-up dictionary's title wins over whatever mode lies
    // beneath it.
    if (PopupDictionaryShown(ctx) || ctx.screenMode == kDictionaryScreen)
        return DictionaryTitle(ctx);
    if (ctx.screenMode == kDownloadCentre)
        return ctx.downloadWork ? ctx.downloadWork->pageView.page.title : std::nullopt;
    // Every remaining mode takes its item from the open courseware.
    if (!IsCourseFileOpen(ctx.courseFile.get())) return std::nullopt;
    switch (ctx.screenMode) {
    case kReadingScreen:
    case kSentenceScreen: return ChapterTitle(ctx);
    case kExamScreen: return PaperTitleShown(ctx);
    case kListeningScreen:
    case kDrillScreen: return ctx.courseFile->Title();
    default: return std::nullopt;
    }
}

}  // namespace

std::u16string CaptionTitle(AppContext& ctx) {
    // With the pop-up shown on the home screen, this falls through and the caption carries the
    // dictionary title.
    if (ctx.screenMode == kHomeScreen && !PopupDictionaryShown(ctx))
        return std::u16string(kProductTitle);
    if (ctx.screenMode >= std::size(kModeNames)) return std::u16string(kProductTitle);
    std::u16string caption(kModeNames[ctx.screenMode]);
    if (const std::optional<std::u16string_view> item = CurrentItem(ctx)) {
        caption += u'》';
        caption += *item;
    }
    // Cut in UTF-16 units: a 130-unit caption keeps its first 127.
    if (caption.size() > kMaxCaption) caption.resize(kMaxCaption);
    return caption;
}

void UpdateCaptionTitle(AppContext& ctx) {
    // Only the smartphone edition without a title line shows the caption.
    if (ctx.profile->hasTitleLine || ctx.profile->edition != Edition::Smartphone) return;
    std::u16string caption = CaptionTitle(ctx);
    // Runs after every event, so skipping an unchanged caption avoids a host call each time.
    if (caption == ctx.shell.caption) return;
    ctx.host->SetWindowTitle(caption);
    ctx.shell.caption = std::move(caption);
}

}  // namespace vane
