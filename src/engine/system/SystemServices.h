// SystemServices: the engine's services that stand for the device's system (files, reminders,
// native dialogs, web addresses, game network, analytics, device information), made together by
// the Engine and living as long as it. update() runs once a frame, on the game thread, right
// after the input events: it delivers due reminders and the game network's answers.
#pragma once

#include <functional>

#include "engine/app/ContentArea.h"
#include "engine/app/DeviceProfile.h"
#include "engine/app/Directories.h"
#include "engine/app/EngineLog.h"
#include "engine/system/Alerts.h"
#include "engine/system/Analytics.h"
#include "engine/system/DeviceInfo.h"
#include "engine/system/Files.h"
#include "engine/system/GameNetwork.h"
#include "engine/system/ModalPanels.h"
#include "engine/system/NetworkLog.h"
#include "engine/system/Notices.h"
#include "engine/system/Notifications.h"
#include "engine/system/SharePopups.h"
#include "engine/system/Urls.h"

namespace engine {

struct SystemServicesConfig {
    const Directories& dirs;
    const DeviceProfile& device;
    std::function<double()> epochNow;  // seconds since the epoch
    bool headless;
    EngineLog& log;
    bool launchedFromReminder = false;  // the program was started through a reminder
};

class SystemServices {
public:
    explicit SystemServices(const SystemServicesConfig& c)
        : files(c.dirs),
          notices(),
          notifications(files, c.epochNow, c.log, c.launchedFromReminder, &notices),
          alerts(panels),
          share(panels, files),
          urls(c.headless, c.log),
          networkLog(files, c.epochNow, c.log),
          scores(files, c.epochNow, c.log, &notices),
          gameNetwork(networkLog, scores),
          analytics(networkLog),
          deviceInfo(c.device) {
        scores.open();
    }

    // Keeps the panels' layout on the visible area of the content.
    void setVisibleArea(const ContentArea& a) {
        const PanelRect visible{a.screenOriginX, a.screenOriginY, a.visibleWidth(), a.visibleHeight()};
        panels.setVisibleArea(visible);
        notices.setVisibleArea(visible);
        gameNetwork.banners().setVisibleArea(visible);
    }
    // `nowMs`: the engine clock, which the banners follow.
    void update(double nowMs) {
        notifications.update();
        gameNetwork.update();
        gameNetwork.banners().update(nowMs);
    }

    Files files;
    Notices notices;  // before the services that post to it while they start
    Notifications notifications;
    ModalPanels panels;
    Alerts alerts;
    SharePopups share;
    Urls urls;
    NetworkLog networkLog;
    ScoreBook scores;
    GameNetwork gameNetwork;
    Analytics analytics;
    DeviceInfo deviceInfo;
};

}  // namespace engine
