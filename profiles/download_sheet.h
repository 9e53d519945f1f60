// Where the download centre cuts its title bar's left piece from its sheet
// (pack item 11) in each screen profile, where the download indicator's
// icons lie on it, and the cells of the page icons (item 12). The program draws from these tables and the skin writer
// (tools/skin) draws the built-in sheets to them.
#pragma once

#include "profiles/screen_profile.h"
#include "profiles/skin_geometry.h"

namespace vane {

constexpr int kIndicatorIconSize = 11;

// The page icons: squares kPageIconSize wide, kPageIconColumns to a row, in
// kPageIconRows rows; icon n in column n mod kPageIconColumns of row
// n / kPageIconColumns.
constexpr int kPageIconSize = 13;
constexpr int kPageIconColumns = 26;
constexpr int kPageIconRows = 3;

// The title piece lies at 0,0. The indicator's icons lie side by side at
// iconTop, which is also their y in the title bar of every screen.
struct DownloadSheet {
    PixelSize titlePiece;  // 0 x 0: no title bar (the window caption shows the title)
    int iconTop;
    int clipIconX, downloadIconX, pageIconX;
};

namespace skin_geometry {

inline constexpr DownloadSheet kVgaDownloadSheet{
    .titlePiece = {42, 47},
    .iconTop = 30,
    .clipIconX = 43,
    .downloadIconX = 54,
    .pageIconX = 65,
};

inline constexpr DownloadSheet kQvgaDownloadSheet{
    .titlePiece = {27, 30},
    .iconTop = 14,
    .clipIconX = 27,
    .downloadIconX = 38,
    .pageIconX = 49,
};

inline constexpr DownloadSheet kLandscapeDownloadSheet{};

inline constexpr DownloadSheet kSmallDownloadSheet{
    .titlePiece = {23, 24},
    .iconTop = 8,
    .clipIconX = 23,
    .downloadIconX = 34,
    .pageIconX = 45,
};

}  // namespace skin_geometry

// The two QVGA profiles share one sheet.
constexpr const DownloadSheet& DownloadSheetOf(ProfileId profile) {
    switch (profile) {
    case ProfileId::Vga: return skin_geometry::kVgaDownloadSheet;
    case ProfileId::QvgaPocketPc:
    case ProfileId::QvgaSmartphone: return skin_geometry::kQvgaDownloadSheet;
    case ProfileId::Landscape: return skin_geometry::kLandscapeDownloadSheet;
    case ProfileId::Small: break;
    }
    return skin_geometry::kSmallDownloadSheet;
}

}  // namespace vane
