// Where every sprite lies in the sheets of each built-in pack. The screens
// cut their pictures from these positions; resources/skin/README.md lists
// them in tables.
#pragma once

#include <array>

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

// Home sheet (item 3).
struct HomeEntry {
    int tapX, tapY;    // the icon's box in the background
    int picX, picY;    // where the large picture is drawn
    int markX, markY;  // where the mark is drawn
};

struct HomeLayout {
    Size sheet;
    Size background;
    Size icon;  // the icon box drawn at each entry's tap corner
    Size picture;
    Size mark;
    Sprite caption;        // where the caption is drawn, with its size
    bool verticalCaption;  // captions read top to bottom
    std::array<HomeEntry, 6> entries;
    // Where the two profiles sharing the QVGA pack draw a mark or the caption
    // at different places: the background stays flat there, so that a sprite
    // cut at one profile's place shows no seam at the other's.
    std::array<Sprite, 4> keepFlat;

    // Sources in the sheet, for icon i (c = i mod 3): the large picture at
    // (picture.w * c, row 0 for i < 3, else row 1); the mark at (x0 + stepI * i
    // + stepC * c, row 0 for i < 3, else row 1); the caption at (x0 + stepX * i,
    // y0 + stepY * i).
    std::array<int, 2> pictureRows;
    int markX0, markStepI, markStepC;
    std::array<int, 2> markRows;
    int captionX0, captionStepX, captionY0, captionStepY;

    Sprite PictureSource(int i) const {
        return {picture.w * (i % 3), pictureRows[i < 3 ? 0 : 1], picture.w, picture.h};
    }
    Sprite MarkSource(int i) const {
        return {markX0 + markStepI * i + markStepC * (i % 3), markRows[i < 3 ? 0 : 1], mark.w,
                mark.h};
    }
    Sprite CaptionSource(int i) const {
        return {captionX0 + captionStepX * i, captionY0 + captionStepY * i, caption.w, caption.h};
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

// Dictionary sheet (item 4).
struct DictionaryLayout {
    Size sheet;
    Sprite title;
    Sprite word, speaker, marker;
    Sprite labelLeft, labelMiddle, labelRight;  // at y 0, full sheet height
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
