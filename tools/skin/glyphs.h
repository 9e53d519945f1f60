// The skin's icons as shapes, drawn on a 100 x 100 design grid and scaled to
// any box, so every profile gets the same drawing at its own size.
#pragma once

#include "tools/skin/canvas.h"

namespace vane::skin {

enum class Glyph {
    Headphones,  // listening and speaking
    OpenBook,    // reading
    Cards,       // word drill
    Bubble,      // sentences
    ExamPaper,   // exam
    CloudDown,   // download centre
    Magnifier,   // dictionary, word look-up
    Speaker,     // pronunciation, voice library
    Folder,
    Document,
    Back,
    Picture,
    Play,
    Pause,
    Stop,
    Notes,
    RepeatOne,
    Loop,
    Previous,
    Next,
    Dot,
    Tick,
    Cross,
    Star,
    StarOutline,
    Chart,
    Info,
    ArrowDown,
    Chevron,
    Music,
};

// The glyph in a square box of size pixels with its top-left corner at x, y.
// Small boxes get a simpler drawing with fewer details.
Shape GlyphShape(Glyph glyph, double x, double y, double size);

void DrawGlyph(Canvas& canvas, Glyph glyph, double x, double y, double size, Rgb colour);

}  // namespace vane::skin
