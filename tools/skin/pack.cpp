/*
 * Turns a pack's layout into its sixteen items and joins them into one little-endian blob.
 * BuildItems first makes the home sheet and runs two checks, the flat home background and one
 * volume-thumb place for all profiles; if either fails it returns false with a reason and leaves
 * items untouched. Otherwise each picture is drawn, encoded as a palette PNG, and stored at its
 * fixed index, and any empty item counts as a failure. JoinPack then writes the item count, an
 * (offset, size) pair per item, and the item bytes in index order.
 */
#include "tools/skin/pack.h"

#include <array>

#include "tools/skin/encode.h"
#include "tools/skin/sheets.h"
#include "tools/skin/style.h"

namespace vane::skin {
namespace {

// Item 0: a version byte, then eleven colours. The program reads the first
// six: title text, drill header text, drill header fill, dictionary band
// fill, dictionary pen, dictionary label text. The other five are carried.
std::vector<std::uint8_t> SkinColours() {
    // Order is the item layout: the first six must stay in the order the program reads them.
    const std::array<Rgb, 11> colours = {
        colour::kTitleText,      colour::kDrillHeaderText, colour::kDrillFill,
        colour::kDictionaryFill, colour::kDictionaryPen,   colour::kLabelText,
        colour::kSteel,          colour::kDeepBlue,        colour::kBlack,
        colour::kWhite,          colour::kSilver};
    // Version byte 1, then three bytes per colour, 34 bytes in all; each component is cast to a
    // byte, dropping any fraction.
    std::vector<std::uint8_t> out{1};
    for (const Rgb& c : colours) {
        for (double v : {c.r, c.g, c.b}) out.push_back(static_cast<std::uint8_t>(v));
    }
    return out;
}

// Writes v least-significant byte first into out[at] to out[at + 3], which must already exist:
// 0x0102 becomes 02 01 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k)
        out[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (8 * k));
}

}  // namespace

bool BuildItems(PackId pack, Fonts& fonts, std::span<const std::uint8_t> fontTable,
                std::vector<std::vector<std::uint8_t>>& items, std::string& error) {
    const PackLayout& layout = LayoutOf(pack);
    const auto png = [](const Canvas& c) { return EncodePalettePng(c, KeyColours()); };
    const Canvas home = DrawHomeSheet(layout.home, fonts);
    if (!HomeSheetKeepsFlat(layout.home, home)) {
        error = "the home background is not flat where both QVGA profiles draw";
        return false;
    }
    const std::optional<Point> thumb = VolumeThumbInBox();
    if (!thumb) {
        error = "the screen profiles place the volume thumb differently in its box";
        return false;
    }
    // Reset to sixteen empty items, so an index left unfilled fails the check below.
    items.assign(kItemCount, {});
    items[0] = SkinColours();
    items[1] = png(DrawVolumeSheet(*thumb));
    items[2] = png(DrawScrollMarks());
    items[3] = png(home);
    items[4] = png(DrawDictionarySheet(layout, fonts));
    items[5] = png(DrawDrillSheet(layout, fonts));
    items[6] = png(DrawListeningSheet(layout, fonts));
    items[7] = png(DrawExamSheet(layout, fonts));
    items[8] = png(DrawTextSheet(layout, fonts));
    // The font table is copied byte for byte; its size is not checked here.
    items[9].assign(fontTable.begin(), fontTable.end());
    items[10] = png(DrawPopupSheet());
    items[11] = png(DrawDownloadSheet(layout));
    items[12] = png(DrawPageIcons(fonts));
    items[13] = EncodeSolidGif(2, 2, colour::kWhite);
    items[14] = EncodeSolidGif(2, 2, colour::kWhite);
    items[15] = png(DrawTitleStrip(layout));
    // An empty item is taken as an encoding failure and named by its index.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].empty()) {
            error = "item " + std::to_string(i) + " could not be encoded";
            return false;
        }
    }
    return true;
}

// Offsets count from the start of the blob: with 16 items the header is 132 bytes, item 0 starts
// at 132 and item 1 at 132 plus item 0's size.
std::vector<std::uint8_t> JoinPack(const std::vector<std::vector<std::uint8_t>>& items) {
    const std::size_t header = 4 + 8 * items.size();
    std::vector<std::uint8_t> out(header);
    PutU32(out, 0, static_cast<std::uint32_t>(items.size()));
    for (std::size_t i = 0; i < items.size(); ++i) {
        PutU32(out, 4 + 8 * i, static_cast<std::uint32_t>(out.size()));
        PutU32(out, 8 + 8 * i, static_cast<std::uint32_t>(items[i].size()));
        out.insert(out.end(), items[i].begin(), items[i].end());
    }
    return out;
}

}  // namespace vane::skin
