// The download centre's page view on a test device: a page written by the
// test into the page cache file t.0 is loaded and painted into a surface of
// the screen's size, with metric fonts of known heights.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/main_window.h"
#include "download/download_centre.h"
#include "download/download_work.h"
#include "download/page_cache.h"
#include "download/page_paint.h"
#include "tests/core/test_device.h"
#include "tests/ui/layout_fixtures.h"

namespace vane::testing {

struct PageScreenRig {
    explicit PageScreenRig(ProfileId profile) : device(profile) {
        UseMetricFont(device.ctx.textPainter);
        device.ctx.fontMetrics[0] = {14, 9, 12, 10};
        device.ctx.fontMetrics[1] = {18, 11, 16, 14};
        std::filesystem::create_directories(device.DataFolder() / "qelnet");
        DownloadWorkFor(device.ctx, u"\\My Documents\\qelnet\\");
        device.ctx.handlers.paint = PaintDownloadCentre;
        surface = gfx::Surface(device.ctx.profile->screenWidth, device.ctx.profile->screenHeight);
    }
    ~PageScreenRig() { device.ctx.downloadWork.reset(); }

    void Show(const std::vector<std::uint8_t>& page) {
        PageFileHeader header;
        header.pageTotal = header.pageReceived = static_cast<std::uint32_t>(page.size());
        const auto head = EncodePageFileHeader(header);
        std::vector<std::uint8_t> file(head.begin(), head.end());
        file.resize(184);
        file.insert(file.end(), page.begin(), page.end());
        WriteHostFile(device.DataFolder() / "qelnet" / "t.0", file);
        PageCache& cache = device.ctx.downloadWork->cache;
        cache.displayedFile = device.ctx.host->Files().Open(u"\\My Documents\\qelnet\\t.0", OpenMode::ReadWriteExisting);
        cache.displayedHeader = header;
        cache.currentSlot = 0;
        LoadPage(device.ctx);
    }

    void Paint() {
        gfx::DeviceContext dc(&surface);
        PaintScreen(device.ctx, dc);
    }

    TestDevice device;
    gfx::Surface surface;
};

}  // namespace vane::testing
