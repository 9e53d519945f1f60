// The pictures of the shown paper: up to ten decoded at a time, the least
// recently used giving way, never one placed in the lines shown.
#include <algorithm>

#include "course/course_file.h"
#include "screens/exam/exam_state.h"
#include "ui/text_view_draw.h"

namespace vane {
namespace {

constexpr int kCentred = 1;

// The placement's reserved lines (its line and the lines kept for it)
// overlap the lines shown.
bool PlacementInView(const PicturePlacement& placement, const TextLayout& layout) {
    const std::uint64_t first = layout.firstVisibleLine;
    const std::uint64_t end = first + layout.linesPerPage;
    const std::uint64_t last = std::uint64_t{placement.line} + placement.lineCount;
    return placement.line < end && last >= first;
}

bool PictureInView(const ExamCourse& course, const TextLayout& layout, std::uint16_t picture) {
    return std::any_of(course.placements.begin(), course.placements.end(), [&](const PicturePlacement& p) {
        return p.picture == picture && PlacementInView(p, layout);
    });
}

// A slot for a picture not cached: an empty one, else the least recently
// used whose picture is not in view; null when every slot holds one in view.
PictureSlot* FreeSlot(ExamScreen& screen, const TextLayout& layout) {
    PictureSlot* chosen = nullptr;
    for (PictureSlot& slot : screen.cache) {
        if (!slot.used) return &slot;
        if (PictureInView(screen.course, layout, slot.picture)) continue;
        if (!chosen || slot.lastUse < chosen->lastUse) chosen = &slot;
    }
    return chosen;
}

void DecodePicture(const ExamCourse& course, PictureSlot& slot) {
    if (slot.picture >= course.pictures.size() || !course.courseFile) return;
    const CoursePicture& where = course.pictures[slot.picture];
    if (where.size == 0) return;
    LoadImageFromFile(course.courseFile->file.get(), slot.image, course.courseFile->base + where.offset,
                      where.size);
}

// The slot of a picture, decoding it unless onlyCached; null when it is not
// cached (onlyCached) or no slot can take it.
PictureSlot* FindCachedPicture(ExamScreen& screen, const TextLayout& layout, std::uint16_t picture,
                               bool onlyCached) {
    auto found = std::find_if(screen.cache.begin(), screen.cache.end(),
                              [&](const PictureSlot& slot) { return slot.used && slot.picture == picture; });
    PictureSlot* slot = found != screen.cache.end() ? &*found : nullptr;
    if (!slot) {
        if (onlyCached) return nullptr;
        slot = FreeSlot(screen, layout);
        if (!slot) return nullptr;
        ReleaseImage(slot->image);
        slot->used = true;
        slot->picture = picture;
    }
    if (!slot->image.IsLoaded()) {
        if (onlyCached) return nullptr;
        // A picture that does not decode is tried again at the next loading.
        DecodePicture(screen.course, *slot);
    }
    slot->lastUse = ++screen.useClock;
    return slot;
}

}  // namespace

void LoadPicturesInView(AppContext& ctx) {
    ExamScreen* screen = PaperShown(ctx);
    if (!screen) return;
    for (const PicturePlacement& placement : screen->course.placements)
        if (PlacementInView(placement, ctx.mainLayout))
            FindCachedPicture(*screen, ctx.mainLayout, placement.picture, false);
}

void DrawPicturesInView(AppContext& ctx, gfx::DeviceContext& dc) {
    ExamScreen* screen = PaperShown(ctx);
    if (!screen) return;
    for (const PicturePlacement& placement : screen->course.placements) {
        if (!PlacementInView(placement, ctx.mainLayout)) continue;
        const PictureSlot* slot = FindCachedPicture(*screen, ctx.mainLayout, placement.picture, true);
        if (slot && slot->image.IsLoaded())
            DrawViewPicture(dc, ctx.mainLayout, slot->image, static_cast<int>(placement.line),
                            placement.lineCount, kCentred, nullptr);
    }
}

void EmptyPictureCache(ExamScreen& screen) {
    for (PictureSlot& slot : screen.cache) {
        ReleaseImage(slot.image);
        slot.used = false;
        slot.picture = 0;
        slot.lastUse = 0;
    }
}

}  // namespace vane
