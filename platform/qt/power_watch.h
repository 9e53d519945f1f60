// Watches for the machine going to sleep: logind announces it on the system
// bus with PrepareForSleep(true) just before a suspend.
#pragma once

#include <functional>

#include <QObject>

#include "platform/ui_event.h"

namespace vane::qt {

class PowerWatch : public QObject {
    Q_OBJECT

public:
    using Post = std::function<void(UiEvent)>;

    // Starts listening; without a system bus it stays silent.
    explicit PowerWatch(Post post);
    ~PowerWatch() override;

    PowerWatch(const PowerWatch&) = delete;
    PowerWatch& operator=(const PowerWatch&) = delete;

private Q_SLOTS:
    void OnPrepareForSleep(bool starting);

private:
    Post post_;
    bool connected_ = false;
};

}  // namespace vane::qt
