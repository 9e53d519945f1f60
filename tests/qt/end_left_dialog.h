// Ends a dialog that a failed check left open, so that its modal run returns
// and the test fails instead of hanging.
#pragma once

#include "platform/qt/modal_dialog.h"
#include "platform/qt/qt_host.h"

namespace vane::qt {

struct EndLeftDialog {
    QtHost& host;
    ~EndLeftDialog() {
        if (ModalDialog* dialog = host.TopDialog()) dialog->End(0);
    }
};

}  // namespace vane::qt
