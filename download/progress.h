// How transfer progress is shown: which progress events repaint what, and
// the download indicator in the title bar.
#pragma once

#include <cstdint>

#include "download/transfer.h"

namespace vane {

struct AppContext;

// The percent of a transfer, computed in 64 bits so that large totals
// never wrap; 0 without a total.
std::uint8_t TransferPercent(std::uint32_t bytesDone, std::uint32_t total);

// A progress event of transfer, for a request of kind: asks for a repaint
// only when a drawn bar would move by a whole pixel (the page pictures'
// percent at every step). A HandlerResult: 2 when a repaint was asked for,
// else 1.
int ShowTransferProgress(AppContext& ctx, TransferState& transfer, RequestKind kind, std::uint32_t bytesDone,
                         std::uint32_t total);

// Pixels of the indicator's progress line and of the status bar in the
// profile of ctx (0: the profile has no indicator).
int IndicatorLength(const AppContext& ctx);
int StatusBarLength(const AppContext& ctx);

}  // namespace vane
