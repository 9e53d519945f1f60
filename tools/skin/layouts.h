// Where every sprite lies in the sheets of each built-in pack. The screens
// cut their pictures from these positions; the home and dictionary sheets
// follow those screens' geometry (profiles/skin_geometry.h).
// resources/skin/README.md lists them in tables.
#pragma once

#include <array>

#include "profiles/skin_geometry.h"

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

// Listening toolbar sheet (item 6).
struct ListeningLayout {
    Size sheet;
    Sprite title;   // left piece of the title bar
    Size button;    // button i: (i * w, onY) and (i * w, offY)
    int onY, offY;  // special looks at (9, 10, 11) * w, onY
    Sprite timeBox;
    Sprite clock;   // the white clock box inside the time box
    Sprite marker;  // position marker (none in 176x220)
    Sprite markA, markB;
    std::array<Sprite, 4> recording;  // stop, play, leave recording, record again
};

// Text screen sheet (item 8): the two title pieces.
struct TextLayout {
    Size sheet;
    Sprite reading;
    Sprite sentences;
};

// Exam sheet (item 7).
struct ExamLayout {
    Size sheet;
    Sprite title;
    int firstX;  // button i at (firstX + i * w, onY or offY)
    Size button;
    int onY, offY;
    Sprite playLook;  // button 7's second look
};

// Word-drill sheet (item 5).
struct DrillLayout {
    Size sheet;
    Sprite title;
    Sprite grades;  // four grade buttons side by side
    Sprite speaker;
    Sprite note, noteOn, known, list, next, show;
    int letterX, letterY, letterSize;  // quiz letter k at letterX + k * letterSize
};

// Dictionary sheet (item 4): drawn to the dictionary screen's geometry.
struct DictionaryLayout {
    const DictionaryGeometry* screen;
    Size sheet;
};

// Download centre sheet (item 11).
struct DownloadLayout {
    Size sheet;
    Sprite title;
    int iconY;
    int clipX, taskX, pageX;  // 11 x 11 indicator icons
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
constexpr Sprite kVolumeBox{0, 0, 45, 107};
constexpr Sprite kVolumeThumb{0, 107, 20, 7};
constexpr int kVolumeThumbX = 11;    // thumb's x in the box
constexpr int kVolumeThumbTop = 22;  // thumb's y in the box at full volume
constexpr int kVolumeTrack = 73;
constexpr Size kScrollSheet{48, 12};
constexpr Size kPopupSheet{214, 16};
constexpr Size kPageIconSheet{338, 39};

}  // namespace vane::skin
