// Text measuring and drawing over any UTF-16 text: in the system font alone
// or with a font of the built-in table, at both sizes, aligned and clipped
// in every way, and in the rotated system fonts, also through the turned
// display sets of the text painter. The input is a byte of
// font choices, a byte of format flags, then the text in UTF-16LE; the same
// bytes are drawn as a phonetic transcription too, and broken into lines of
// a few widths.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_context.h"
#include "fuzz/fuzz_device.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/system_font.h"
#include "ui/draw.h"
#include "ui/font_table.h"
#include "ui/fonts.h"
#include "ui/text_painter.h"

namespace {

namespace fmt = vane::gfx::text_format;
using vane::gfx::TextRotation;

constexpr unsigned kFormatFlags =
    fmt::kCenter | fmt::kRight | fmt::kVCenter | fmt::kSingleLine | fmt::kNoClip;
constexpr unsigned kSplitFlag = 0x08;  // not a format flag

struct Screen {
    Screen() {
        if (!vane::CreateAppFonts(device.ctx) || !vane::LoadFontTable(device.ctx))
            vane::fuzz::Fail("no fonts to draw with");
        for (const TextRotation rotation : {TextRotation::Clockwise, TextRotation::Anticlockwise})
            rotated.push_back(
                device.ctx.shell.fontEngine->OpenFont(vane::kAppFontFace, 16, rotation));
        vane::TextPainter& painter = device.ctx.textPainter;
        painter.drawDc = &dc;
        painter.rotates = true;
        painter.screenWidth = surface.width;
        painter.screenHeight = surface.height;
    }

    vane::fuzz::FuzzDevice device;
    vane::gfx::Surface surface{160, 64};
    vane::gfx::DeviceContext dc{&surface};
    std::vector<std::unique_ptr<vane::gfx::SystemFont>> rotated;
};

// The runs of a split cover the text exactly, alternate, and hold only
// characters on their side of the font.
void CheckRuns(vane::TextPainter& painter, std::u16string_view text) {
    const std::uint8_t count = vane::SplitRuns(painter, text);
    const vane::BitmapFont* font = vane::GlyphFont(painter);
    if (count == 0) return;
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const vane::PainterRun& run = painter.runs[i];
        if (run.length == 0 || (i > 0 && painter.runs[i - 1].inFont == run.inFont))
            vane::fuzz::Fail("runs do not alternate");
        for (std::size_t k = 0; k < run.length; ++k, ++at) {
            if (at >= text.size() || font->Contains(text[at]) != run.inFont)
                vane::fuzz::Fail("a run holds a character of the other side");
        }
    }
    if (at != std::min(text.size(), vane::kMaxPainterText))
        vane::fuzz::Fail("runs miss characters");
}

// A transcription broken into lines of a width: the lines follow each other
// from the first symbol to the last, each holds a symbol, and each fits the
// width unless it holds only one.
void CheckPhoneticLines(vane::TextPainter& painter, std::span<const std::uint8_t> bytes, int width) {
    const std::vector<vane::PhoneticLine> lines = vane::BreakPhonetic(painter, bytes, width);
    const std::size_t symbols = std::min(bytes.size(), vane::kMaxPainterText);
    if (lines.empty() || lines.front().begin != 0 || lines.back().end != symbols)
        vane::fuzz::Fail("phonetic lines do not run from the first symbol to the last");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const vane::PhoneticLine& line = lines[i];
        if (i > 0 && line.begin != lines[i - 1].end) vane::fuzz::Fail("phonetic lines skip or repeat symbols");
        if (line.end <= line.begin && lines.size() > 1) vane::fuzz::Fail("an empty phonetic line");
        if (line.end - line.begin > 1 && vane::PhoneticTextWidth(painter, bytes, line) > width)
            vane::fuzz::Fail("a phonetic line wider than its width");
    }
}

// The line through a turned display set (1 or 2), in the font turned its way.
void DrawTurned(Screen& screen, int set, const vane::gfx::Rect& box, std::u16string_view text,
                unsigned format, bool split) {
    vane::TextPainter& painter = screen.device.ctx.textPainter;
    vane::gfx::SystemFont* upright = painter.drawFont;
    vane::SelectDisplayTransform(painter, set);
    painter.drawFont = screen.rotated[static_cast<std::size_t>(set - 1)].get();
    vane::DrawTextRuns(painter, box.left, box.top, box.Width(), box.Height(), text, format, split);
    painter.drawFont = upright;
    vane::SelectDisplayTransform(painter, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Screen screen;
    if (size < 2) return 0;
    vane::AppContext& ctx = screen.device.ctx;
    vane::TextPainter& painter = ctx.textPainter;
    const std::uint8_t fonts = data[0];
    const unsigned format = data[1] & kFormatFlags;
    const bool split = (data[1] & kSplitFlag) != 0;
    const std::span<const std::uint8_t> rest(data + 2, size - 2);
    std::u16string text(rest.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(rest[2 * i] | rest[2 * i + 1] << 8);

    vane::SelectFont(ctx, fonts & 1);
    painter.lineFeed = (fonts & 2) != 0;
    const int record = (fonts >> 2) % (painter.fontCount + 1);
    vane::SelectFontFace(ctx, record == 0 ? 0 : painter.fonts[record - 1].id);

    CheckRuns(painter, text);
    vane::MeasureText(painter, text);
    vane::TextWidth(text, painter, nullptr);
    for (std::uint8_t hint : {0, 1, 2}) vane::TextWidth(text, painter, &hint);

    const std::array<vane::gfx::Rect, 3> boxes = {
        {{0, 0, 160, 64}, {-20, 30, 30, 50}, {150, 58, 190, 80}}};
    for (const vane::gfx::Rect& box : boxes) {
        vane::DrawTextRuns(painter, box.left, box.top, box.Width(), box.Height(), text, format,
                           split);
        vane::DrawPhonetic(painter, screen.dc, 0x123456, box.left, box.top, box.Width(),
                           box.Height(), 16, format, rest);
        for (const auto& font : screen.rotated) {
            if (font) font->DrawInRect(screen.dc, text, box, format);
        }
        for (const int set : {1, 2}) DrawTurned(screen, set, box, text, format, split);
    }
    vane::PhoneticTextWidth(painter, rest);
    for (const int width : {1, 60, 176}) CheckPhoneticLines(painter, rest, width);
    return 0;
}
