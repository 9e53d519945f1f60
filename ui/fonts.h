// The program's two system fonts and their measured metrics.
#pragma once

#include <cstdint>

namespace vane {

struct AppContext;

// Measured on "W" (Latin) and "唐" (CJK).
struct FontMetrics {
    std::uint8_t cjkLineHeight = 0;
    std::uint8_t latinWidth = 0;
    std::uint8_t cjkWidth = 0;
    std::uint8_t latinHeight = 0;
};

struct FontHandle {
    int pixelHeight = 0;  // 0: no font
    bool IsCreated() const { return pixelHeight != 0; }
};

// Creates the normal and large fonts of the profile and measures them.
bool CreateAppFonts(AppContext& ctx);
void DeleteAppFonts(AppContext& ctx);

}  // namespace vane
