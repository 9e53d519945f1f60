// The screens' sheets: title pieces, toolbar keys in their looks, and the
// small sprites the screens place around their text.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <tuple>
#include <utility>

#include "tools/skin/glyphs.h"
#include "tools/skin/sheets.h"
#include "tools/skin/style.h"

namespace vane::skin {
namespace {

// What a key shows: its glyph, or its text instead when there is one.
struct Face {
    // The key's look, used both for the key's frame and for its default ink.
    KeyLook look;
    // Drawn only when text is empty.
    Glyph glyph;
    std::u32string_view text;
    // Points at a colour the caller keeps alive until the face is drawn.
    const Rgb* tint = nullptr;  // glyph colour instead of the look's own
};

// Small keys give their glyph more of the face.
double GlyphFraction(const Sprite& s) {
    // Height 18 or less gives 0.7; else a shorter side of 24 or less gives 0.62, else 0.56; a
    // 30x20 key gives 0.62.
    if (s.h <= 18) return 0.7;
    return std::min(s.w, s.h) <= 24 ? 0.62 : 0.56;
}

// Draws the key frame, then its glyph or text over it in the tint or the look's icon colour.
void DrawFace(Canvas& canvas, Fonts& fonts, const Sprite& s, const Face& face) {
    DrawKey(canvas, s, face.look);
    const Rgb ink = face.tint != nullptr ? *face.tint : KeyIconColour(face.look);
    if (face.text.empty()) {
        DrawKeyGlyph(canvas, s, face.glyph, GlyphFraction(s), ink);
    } else {
        // Text size is the smaller of half the height and 45% of the width: a 40x24 key gives 12.
        const double em = std::min(s.h * 0.5, s.w * 0.45);
        DrawKeyText(canvas, fonts, s, face.text, {static_cast<int>(std::round(em)), true}, ink);
    }
}

// 5 x 7 letters for the tiny A and B marks.
void DrawPixelLetter(Canvas& canvas, const Sprite& s, char letter) {
    // Fills the sprite with the accent colour and sets white pixels at columns 1 to 5 and rows 1
    // to 7; any letter other than 'A' draws B.
    static constexpr std::array<const char*, 7> kA = {".###.", "#...#", "#...#", "#####",
                                                      "#...#", "#...#", "#...#"};
    static constexpr std::array<const char*, 7> kB = {"####.", "#...#", "#...#", "####.",
                                                      "#...#", "#...#", "####."};
    canvas.FillRect(s.x, s.y, s.w, s.h, colour::kAccent);
    const auto& rows = letter == 'A' ? kA : kB;
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 5; ++x) {
            if (rows[static_cast<std::size_t>(y)][x] == '#') {
                canvas.Set(s.x + 1 + x, s.y + 1 + y, colour::kWhite);
            }
        }
    }
}

Sprite Cell(int x, int y, Size size) {
    return {x, y, size.w, size.h};
}

}  // namespace

// Lays the listening toolbar sheet out by the profile's geometry: title piece at the origin, rows
// of key looks, the recording keys, the time box, the marker and the A and B marks.
Canvas DrawListeningSheet(const PackLayout& pack, Fonts& fonts) {
    const ListeningLayout& L = pack.listening;
    const ListeningGeometry& G = *L.screen;
    Canvas sheet(L.sheet.w, L.sheet.h, colour::kWhite);
    DrawTitlePiece(sheet, fonts, {0, 0, G.titleLeftWidth, G.titleHeight}, Glyph::Headphones,
                   colour::kAudilo, U"Audilo");
    const Size button{G.buttonWidth, G.buttonHeight};

    const Rgb red = colour::kRecord;
    // Buttons 0-8 in their "on" and "off" looks; button 8 (record) is always
    // available, so the time box takes its "off" place.
    const std::array<Face, 9> on = {{{KeyLook::Normal, Glyph::Picture, U""},
                                     {KeyLook::Normal, Glyph::Pause, U""},
                                     {KeyLook::Normal, Glyph::Notes, U""},
                                     {KeyLook::Lit, Glyph::RepeatOne, U""},
                                     {KeyLook::Normal, Glyph::Previous, U""},
                                     {KeyLook::Lit, Glyph::Dot, U"A"},
                                     {KeyLook::Normal, Glyph::Next, U""},
                                     {KeyLook::Lit, Glyph::Dot, U"A-"},
                                     {KeyLook::Normal, Glyph::Dot, U"", &red}}};
    const std::array<Face, 8> off = {{{KeyLook::Off, Glyph::Picture, U""},
                                      {KeyLook::Off, Glyph::Play, U""},
                                      {KeyLook::Off, Glyph::Notes, U""},
                                      {KeyLook::Normal, Glyph::RepeatOne, U""},
                                      {KeyLook::Off, Glyph::Previous, U""},
                                      {KeyLook::Normal, Glyph::Dot, U"A中"},
                                      {KeyLook::Off, Glyph::Next, U""},
                                      {KeyLook::Normal, Glyph::Dot, U"A-B"}}};
    const std::array<Face, 3> special = {{{KeyLook::Normal, Glyph::Play, U""},
                                          {KeyLook::Lit, Glyph::Dot, U"中"},
                                          {KeyLook::Lit, Glyph::Loop, U""}}};
    // The nine on-looks and eight off-looks sit side by side from x 0, button i at i times the
    // button width.
    for (int i = 0; i < 9; ++i) {
        DrawFace(sheet, fonts, Cell(i * button.w, G.onLookY, button),
                 on[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 8; ++i) {
        DrawFace(sheet, fonts, Cell(i * button.w, G.offLookY, button),
                 off[static_cast<std::size_t>(i)]);
    }
    // The three extra looks take their x places from the geometry, all on one row.
    for (int k = 0; k < 3; ++k) {
        const auto at = static_cast<std::size_t>(k);
        DrawFace(sheet, fonts, Cell(G.specialLookX[at], G.specialLookY, button), special[at]);
    }
    const std::array<Face, 4> recording = {{{KeyLook::Normal, Glyph::Stop, U"", &red},
                                            {KeyLook::Normal, Glyph::Play, U""},
                                            {KeyLook::Normal, Glyph::Back, U""},
                                            {KeyLook::Normal, Glyph::Dot, U"", &red}}};
    for (std::size_t k = 0; k < 4; ++k) {
        DrawFace(sheet, fonts, Cell(G.recordingSheetX[k], G.recordingSheetY[k], button), recording[k]);
    }

    // Time box: a panel around the white clock box the program fills.
    const Sprite t{G.timeBoxSheetX, G.timeBoxSheetY, G.timeBox.width, G.timeBox.height};
    // Corner radius is a quarter of the height, at most 6; the inner fill is set one pixel in,
    // leaving a one-pixel border.
    const double r = std::min(6.0, t.h / 4.0);
    sheet.Fill(RoundRect(t.x, t.y, t.w, t.h, r), colour::kKeyBorder);
    sheet.Fill(RoundRect(t.x + 1, t.y + 1, t.w - 2, t.h - 2, r - 1), colour::kDrillFill);
    const ViewBox& clock = G.clockBox;
    // The clock box keeps its offset inside the time box: timeBox.left 100 and clockBox.left 106
    // put it 6 px in.
    sheet.FillRect(t.x + clock.left - G.timeBox.left, t.y + clock.top - G.timeBox.top, clock.width,
                   clock.height, colour::kWhite);

    // The 176x220 profile draws a red block in the marker's place.
    if (!G.redBlockMarker) {
        // A pill in the accent colour with a white stroke along its middle, each end h/2 + 1 in
        // from the pill's ends.
        const Sprite m{G.markerSheetX, G.markerSheetY, G.markerWidth, G.markerHeight};
        sheet.Fill(RoundRect(m.x, m.y, m.w, m.h, m.h / 2.0), colour::kAccent);
        sheet.Fill(Capsule({m.x + m.h / 2.0 + 1, m.y + m.h / 2.0},
                           {m.x + m.w - m.h / 2.0 - 1, m.y + m.h / 2.0}, 2),
                   colour::kWhite);
    }
    DrawPixelLetter(sheet, {G.aMarkSheetX, G.marksSheetY, kMarkWidth, kMarkHeight}, 'A');
    DrawPixelLetter(sheet, {G.bMarkSheetX, G.marksSheetY, kMarkWidth, kMarkHeight}, 'B');
    return sheet;
}

// The whole sheet is painted as title bar first, then the reading and sentences pieces at the
// rectangles the text sheet table gives.
Canvas DrawTextSheet(const PackLayout& pack, Fonts& fonts) {
    const TextLayout& T = pack.text;
    Canvas sheet(T.sheet.w, T.sheet.h, colour::kWhite);
    PaintTitleBar(sheet, 0, 0, T.sheet.w, T.sheet.h);
    DrawTitlePiece(sheet, fonts, SpriteOf(T.screen->reading), Glyph::OpenBook, colour::kLegibo, U"Legibo");
    DrawTitlePiece(sheet, fonts, SpriteOf(T.screen->sentences), Glyph::Bubble, colour::kFrasio,
                   U"Frasio");
    return sheet;
}

// Nine keys in two rows from buttonsLeft, the usable looks above and the unusable below; key 7
// shows Pause when usable and Play when not, and one more Play look stands at its own place.
Canvas DrawExamSheet(const PackLayout& pack, Fonts& fonts) {
    const ExamLayout& E = pack.exam;
    const ExamSheet& G = *E.screen;
    Canvas sheet(E.sheet.w, E.sheet.h, colour::kWhite);
    DrawTitlePiece(sheet, fonts, {0, 0, G.titlePiece.width, G.titlePiece.height}, Glyph::ExamPaper,
                   colour::kProbato, U"Probato");
    const Size button{G.button.width, G.button.height};
    // Button 0 toggles the results: its second look is lit while they show.
    const std::array<Face, 9> usable = {{{KeyLook::Normal, Glyph::Chart, U""},
                                         {KeyLook::Normal, Glyph::Dot, U"A"},
                                         {KeyLook::Normal, Glyph::Dot, U"B"},
                                         {KeyLook::Normal, Glyph::Dot, U"C"},
                                         {KeyLook::Normal, Glyph::Dot, U"D"},
                                         {KeyLook::Normal, Glyph::Tick, U""},
                                         {KeyLook::Normal, Glyph::Cross, U""},
                                         {KeyLook::Normal, Glyph::Pause, U""},
                                         {KeyLook::Normal, Glyph::Info, U""}}};
    const std::array<Face, 9> unusable = {{{KeyLook::Lit, Glyph::Chart, U""},
                                           {KeyLook::Off, Glyph::Dot, U"A"},
                                           {KeyLook::Off, Glyph::Dot, U"B"},
                                           {KeyLook::Off, Glyph::Dot, U"C"},
                                           {KeyLook::Off, Glyph::Dot, U"D"},
                                           {KeyLook::Off, Glyph::Tick, U""},
                                           {KeyLook::Off, Glyph::Cross, U""},
                                           {KeyLook::Off, Glyph::Play, U""},
                                           {KeyLook::Off, Glyph::Info, U""}}};
    for (int i = 0; i < 9; ++i) {
        const int x = G.buttonsLeft + i * button.w;
        DrawFace(sheet, fonts, Cell(x, G.usableTop, button), usable[static_cast<std::size_t>(i)]);
        DrawFace(sheet, fonts, Cell(x, G.unusableTop, button), unusable[static_cast<std::size_t>(i)]);
    }
    DrawFace(sheet, fonts, Cell(G.playLookX, G.playLookY, button), {KeyLook::Normal, Glyph::Play, U""});
    return sheet;
}

// Title piece at the origin, then the grade keys, the labelled keys, the speaker, and the four
// answer letters, each at the drill sheet table's place.
Canvas DrawDrillSheet(const PackLayout& pack, Fonts& fonts) {
    const DrillLayout& L = pack.drill;
    const DrillSheet& D = *L.screen;
    Canvas sheet(L.sheet.w, L.sheet.h, colour::kWhite);
    DrawTitlePiece(sheet, fonts, {0, 0, D.titlePiece.width, D.titlePiece.height}, Glyph::Cards,
                   colour::kVocabo, U"Vocabo");
    const Sprite strip = SpriteOf(D.grades);

    // A grades strip at least 24 px tall counts as roomy: 14 px labels, and a glyph before each
    // label on the labelled keys; otherwise 12 px labels only.
    const bool roomy = strip.h >= 24;
    const TextStyle label{roomy ? 14 : 12, false};
    const std::array<std::u32string_view, 4> grades = {U"不会", U"模糊", U"记得", U"掌握"};
    const std::array<Rgb, 4> gradeInk = {colour::kProbato, colour::kAudilo, colour::kLegibo,
                                         colour::kAccent};
    // Integer division: a 150 px strip gives four 37 px keys and leaves its last 2 px untouched.
    const int gw = strip.w / 4;
    for (int u = 0; u < 4; ++u) {
        const Sprite s{strip.x + u * gw, strip.y, gw, strip.h};
        DrawKey(sheet, s, KeyLook::Normal);
        DrawKeyText(sheet, fonts, s, grades[static_cast<std::size_t>(u)], label,
                    Mix(gradeInk[static_cast<std::size_t>(u)], colour::kInk, 0.15));
    }

    // Keys with a label, and on roomy keys a glyph before it.
    const auto labelled = [&](const Sprite& s, KeyLook look, Glyph glyph,
                              std::u32string_view text) {
        DrawKey(sheet, s, look);
        const Rgb ink = KeyIconColour(look);
        if (!roomy) {
            DrawKeyText(sheet, fonts, s, text, label, ink);
            return;
        }
        // Glyph, 5 px gap and text are centred together: an 80x24 key with 28 px of text gives g
        // 12 and left s.x + 17.5.
        const double g = std::round(s.h * 0.5);
        const int textWidth = InkWidth(fonts, text, label);
        const double gap = 5;
        const double left = s.x + (s.w - (g + gap + textWidth)) / 2;
        DrawGlyph(sheet, glyph, left, s.y + (s.h - g) / 2, g, ink);
        DrawTextCentred(sheet, fonts, text, label, left + g + gap + textWidth / 2.0,
                        s.y + s.h / 2.0, ink);
    };
    labelled(SpriteOf(D.note), KeyLook::Normal, Glyph::StarOutline, U"笔记");
    labelled(SpriteOf(D.noteOn), KeyLook::Lit, Glyph::Star, U"笔记");
    labelled(SpriteOf(D.known), KeyLook::Normal, Glyph::Tick, U"熟词");
    labelled(SpriteOf(D.list), KeyLook::Normal, Glyph::Back, U"返回");
    labelled(SpriteOf(D.next), KeyLook::Lit, Glyph::Chevron, U"下一个");
    labelled(SpriteOf(D.show), KeyLook::Lit, Glyph::Info, U"显示答案");

    const Sprite sp = SpriteOf(D.speaker);
    // Speaker glyph is 86% of the shorter side, centred in its sprite.
    const double g = std::round(std::min(sp.w, sp.h) * 0.86);
    DrawGlyph(sheet, Glyph::Speaker, sp.x + (sp.w - g) / 2, sp.y + (sp.h - g) / 2, g,
              colour::kAccent);

    const std::array<std::u32string_view, 4> letters = {U"A", U"B", U"C", U"D"};
    for (int k = 0; k < 4; ++k) {
        const double x = D.letterX + k * D.letterSize;
        const double s = D.letterSize;
        // Disc radius is half a pixel under half the cell, so the disc stays inside its letterSize
        // cell; the letter is 62% of the cell.
        sheet.Fill(Circle(x + s / 2, D.letterY + s / 2, s / 2 - 0.5), colour::kAccent);
        DrawTextCentred(sheet, fonts, letters[static_cast<std::size_t>(k)],
                        {static_cast<int>(std::round(s * 0.62)), true}, x + s / 2,
                        D.letterY + s / 2, colour::kWhite);
    }
    return sheet;
}

// Title piece at the origin, then the word and speaker icons, the marker, and the three pieces of
// the section label tab, each where the dictionary geometry places it.
Canvas DrawDictionarySheet(const PackLayout& pack, Fonts& fonts) {
    const DictionaryLayout& D = pack.dictionary;
    const DictionaryGeometry& G = *D.screen;
    Canvas sheet(D.sheet.w, D.sheet.h, colour::kWhite);
    DrawTitlePiece(sheet, fonts, {0, 0, G.titlePiece.width, G.titlePiece.height}, Glyph::Magnifier,
                   colour::kLexivo, U"Lexivo");

    // The word and speaker icons stand on the header band, which the
    // screen fills with the dictionary brush.
    const auto onSheet = [](const PlacedSprite& p) {
        return Sprite{p.sheetX, p.sheetY, p.width, p.height};
    };
    for (const auto& [s, glyph, fraction] :
         {std::tuple{onSheet(G.wordIcon), Glyph::Magnifier, 0.8},
          std::tuple{onSheet(G.speakerIcon), Glyph::Speaker, 0.9}}) {
        // Each cell is filled with the dictionary fill first so it matches the band it stands on;
        // glyphs take 80% and 90% of the shorter side.
        sheet.FillRect(s.x, s.y, s.w, s.h, colour::kDictionaryFill);
        const double g = std::round(std::min(s.w, s.h) * fraction);
        DrawGlyph(sheet, glyph, s.x + (s.w - g) / 2, s.y + (s.h - g) / 2, g, colour::kDeepBlue);
    }
    const Sprite m = SpriteOf(G.marker);
    // Inset of 2 px for markers at least 9 px wide, else 1 px; corners round at a fifth of the
    // width.
    const double inset = m.w >= 9 ? 2 : 1;
    sheet.Fill(RoundRect(m.x + inset, m.y + inset, m.w - 2 * inset, m.h - 2 * inset, m.w / 5.0),
               colour::kAccent);

    // Section label tab, light under its black text, with the screen's pen
    // line along its foot: rounded left cap, flat middle, slanted right cap;
    // drawn from the top at whatever height the line gives.
    const auto labelPiece = [&D](const LabelPiece& p) {
        // Each label piece spans the sheet's full height from y 0, whatever its height in the
        // geometry.
        return Sprite{p.sheetX, 0, p.width, D.sheet.h};
    };
    const Sprite l = labelPiece(G.labelLeft);
    const double r = std::min<double>(l.w, 6);
    // The rectangle runs r past the piece's right edge and past the sheet's foot, so within the
    // piece only its top-left corner shows rounded.
    sheet.Fill(RoundRect(l.x, l.y, l.w + r, l.h + r, r), colour::kDictionaryFill);
    const Sprite middle = labelPiece(G.labelMiddle);
    sheet.FillRect(middle.x, middle.y, middle.w, middle.h, colour::kDictionaryFill);
    const Sprite rc = labelPiece(G.labelRight);
    // The right edge slopes out going down: a 10 px piece gives slant 8, with 2 px filled at the
    // top and 8 px at the foot.
    const double slant = rc.w - 2;
    sheet.Fill(Polygon({{1.0 * rc.x, 1.0 * rc.y},
                        {rc.x + slant * 0.25, 1.0 * rc.y},
                        {rc.x + slant, 1.0 * rc.y + rc.h},
                        {1.0 * rc.x, 1.0 * rc.y + rc.h}}),
               colour::kDictionaryFill);
    return sheet;
}

// Title bar across the whole sheet, a cloud glyph at 62% of the piece's height centred in it, a
// one-pixel steel divider at its right edge over the middle half of the height (rows 6 to 18 for
// 24 px), and three indicator icons at the table's x places.
Canvas DrawDownloadSheet(const PackLayout& pack) {
    const DownloadLayout& D = pack.download;
    const DownloadSheet& G = *D.screen;
    Canvas sheet(D.sheet.w, D.sheet.h, colour::kWhite);
    PaintTitleBar(sheet, 0, 0, D.sheet.w, D.sheet.h);
    const Sprite t{0, 0, G.titlePiece.width, G.titlePiece.height};
    const double g = std::round(t.h * 0.62);
    DrawGlyph(sheet, Glyph::CloudDown, t.x + (t.w - g) / 2, t.y + (t.h - g) / 2, g,
              colour::kDownload);
    sheet.FillRect(t.x + t.w - 1, t.y + t.h / 4, 1, t.h / 2, colour::kSteel);
    for (const auto& [x, glyph] :
         {std::pair{G.clipIconX, Glyph::Music}, std::pair{G.downloadIconX, Glyph::ArrowDown},
          std::pair{G.pageIconX, Glyph::Document}}) {
        DrawGlyph(sheet, glyph, x, G.iconTop, kIndicatorIconSize, colour::kDeepBlue);
    }
    return sheet;
}

}  // namespace vane::skin
