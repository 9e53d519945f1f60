// The sheets of each built-in pack: their sizes, and the screen geometry
// (profiles/) that every sheet is drawn to, so that the sprites lie where
// the screens cut them. resources/skin/README.md lists them in tables.
#pragma once

#include <array>

#include "profiles/download_sheet.h"
#include "profiles/drill_sheet.h"
#include "profiles/exam_sheet.h"
#include "profiles/listening_geometry.h"
#include "profiles/skin_geometry.h"
#include "profiles/text_sheet.h"

namespace vane::skin {

// The four built-in packs; the two QVGA profiles share one.
enum class PackId { Vga, Qvga, Landscape, Small };

constexpr std::array<PackId, 4> kAllPacks = {PackId::Vga, PackId::Qvga, PackId::Landscape,
                                             PackId::Small};

const char* PackName(PackId pack);

struct Sprite {
    int x = 0;
    int y = 0;
    int w = 0;  // 0: the sheet has no such sprite
    int h = 0;
};

struct Size {
    int w = 0;
    int h = 0;
};

// A rectangle of the program's skin geometry as a sprite.
constexpr Sprite SpriteOf(const SpriteRect& r) { return {r.x, r.y, r.width, r.height}; }

// Home sheet (item 3): drawn to the home screen's geometry.
struct HomeLayout {
    const HomeGeometry* screen;
    // The other profile that draws from this sheet, at places of its own on
    // the screen (the QVGA Smartphone), or null.
    const HomeGeometry* sharedWith;
    Size sheet;
    Size untappedIcon;  // the icon drawn at each entry's corner in a profile without stylus;
                        // else the icon fills the tap area
    Size Icon() const {
        const PixelSize& tap = screen->tapArea;
        return tap.width > 0 ? Size{tap.width, tap.height} : untappedIcon;
    }
};

// Listening toolbar sheet (item 6): drawn to the listening screen's geometry.
struct ListeningLayout {
    const ListeningGeometry* screen;
    Size sheet;
};

// Text screen sheet (item 8): the two title pieces, drawn to the text
// screens' sheet table.
struct TextLayout {
    const TextSheet* screen;
    Size sheet;
};

// Exam sheet (item 7): drawn to the exam screen's sheet table.
struct ExamLayout {
    const ExamSheet* screen;
    Size sheet;
};

// Word-drill sheet (item 5): drawn to the drill screen's sheet table.
struct DrillLayout {
    const DrillSheet* screen;
    Size sheet;
};

// Dictionary sheet (item 4): drawn to the dictionary screen's geometry.
struct DictionaryLayout {
    const DictionaryGeometry* screen;
    Size sheet;
};

// Download centre sheet (item 11): drawn to the download sheet's table.
struct DownloadLayout {
    const DownloadSheet* screen;
    Size sheet;
};

struct PackLayout {
    PackId id;
    int titleHeight;  // item 15
    HomeLayout home;
    ListeningLayout listening;
    TextLayout text;
    ExamLayout exam;
    DrillLayout drill;
    DictionaryLayout dictionary;
    DownloadLayout download;
};

const PackLayout& LayoutOf(PackId pack);

// Items of the same size in every pack.
constexpr Size kVolumeSheet{45, 115};
constexpr Size kScrollSheet{kScrollMarks * kScrollMarkSize, kScrollMarkSize};
constexpr Size kPopupSheet{kPopupTitleLowerTileX + kPopupTitleTileWidth, kPopupTitleTileHeight};
constexpr Size kPageIconSheet{kPageIconColumns * kPageIconSize, kPageIconRows * kPageIconSize};

}  // namespace vane::skin
