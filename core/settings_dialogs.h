// The listening settings and the display settings dialogs: they edit the
// current mode's settings bytes and hand the result to the screen.
#pragma once

#include <cstdint>

#include "core/mode_settings.h"
#include "ui/dialog_base.h"

namespace vane {

class ListeningSettingsDialog : public DialogBase {
public:
    // apply: how the screen takes confirmed settings on.
    ListeningSettingsDialog(AppContext& app, ModeSettingsBytes& settings,
                            void (*apply)(AppContext&));

    int OnInit() override;
    void OnOk() override;

    ModeSettingsBytes& settings;
    void (*apply)(AppContext&);
};

class DisplaySettingsDialog : public DialogBase {
public:
    // apply: how the screen takes confirmed settings on; its second argument
    // is 1 when the large-font setting changed.
    DisplaySettingsDialog(AppContext& app, ModeSettingsBytes& settings,
                          void (*apply)(AppContext&, int fontChanged));

    int OnInit() override;
    void OnOk() override;

    std::uint8_t largeFontAtOpening = 0;
    ModeSettingsBytes& settings;
    void (*apply)(AppContext&, int fontChanged);
};

// The settings dialogs over the current mode's settings; the result of RunDialog.
int RunListeningSettingsDialog(AppContext& ctx);
int RunDisplaySettingsDialog(AppContext& ctx);

}  // namespace vane
