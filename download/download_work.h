// What the download centre keeps while the program runs: its folder, the
// user id, the page cache, the clip record and the three transfers with the
// network client that drives them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "download/download_task.h"
#include "download/network_client.h"
#include "download/page_cache.h"
#include "download/page_view.h"
#include "download/transfer.h"
#include "ui/image.h"
#include "ui/marquee.h"

namespace vane {

struct AppContext;

// A clip of the page and how much of it is stored; its file has a local name.
// While the clip's transfer runs, total and received are the body sink's
// (written under the network lock); the UI reads or changes them only after
// cancelling that transfer. index and state are the UI's.
struct ClipRecord {
    std::uint8_t index = 0;  // the file is clip<index>.mp3
    std::uint32_t total = 0;
    std::uint32_t received = 0;
    std::uint8_t state = 0;
    // The last reply ended before the total it announced: the next attempt
    // takes the total from the server's range.
    bool endedEarly = false;
};

// The settings byte that says the tariff notice was shown.
constexpr std::uint8_t kTariffShown = 123;

struct DownloadWork {
    std::u16string folder;  // the download-centre folder, with a trailing backslash
    std::string userId;
    PageCache cache;
    int storedCurrentSlot = 0;  // the current slot as qelnet.cfg keeps it
    ClipRecord clip;
    int clipLine = -1;  // the page line of the current clip
    PageView pageView;
    FileHandle configFile;  // qelnet.cfg
    bool setUp = false;     // the screen is entered and its work is ready
    bool largeFont = false;
    std::uint8_t tariffShown = 0;   // kTariffShown once the tariff notice was shown
    std::uint32_t exitMinutes = 0;  // when the screen was last left with a page shown
    bool statusBarShown = false;  // the page on screen shows the download status bar
    // The background download; its transfer's sink writes into its file, so
    // it is declared before the thread that runs the transfer.
    std::unique_ptr<DownloadTask> task;
    MarqueeState statusLine;      // the status bar's text, scrolling when it is wider than the bar
    ImageHandle iconStrip;        // the title bar and the indicator's icons (skin item 11)
    ImageHandle pageIcons;        // the icons of page lines (skin item 12)
    TransferState pageTransfer;
    TransferState clipTransfer;
    TransferState taskTransfer;
    // Declared last, so that the thread is joined before the transfers go.
    NetworkClient client;
};

// The download centre's work, made on first use for the given folder.
DownloadWork& DownloadWorkFor(AppContext& ctx, std::u16string_view folder);

// The local file name of a clip.
std::string ClipFileName(const ClipRecord& clip);

}  // namespace vane
