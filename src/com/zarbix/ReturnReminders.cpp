/*
 * Runs a loop between leaving the game and returning through a notification, with its state kept
 * in two saved values. The leaving step reads nagIndex to choose the text and writes nagTime,
 * which blocks further scheduling until that moment has passed. The returning step only moves
 * nagIndex on, so a reminder that brings nobody back is followed by one with the same text. setUp
 * connects both steps to engine events, and a framework-owned record disconnects them.
 */
#include "com/zarbix/ReturnReminders.h"

#include <cmath>
#include <exception>
#include <string>

#include "com/orbo/Dispatcher.h"
#include "com/orbo/EventRegistry.h"
#include "com/orbo/data.h"
#include "com/zarbix/ProgressRewards.h"
#include "com/zarbix/kit/Catalog.h"
#include "com/zarbix/kit/GameEvents.h"
#include "com/zarbix/kit/Save.h"
#include "engine/app/AppEvents.h"
#include "engine/app/Engine.h"
#include "engine/app/Random.h"
#include "engine/system/Notifications.h"

namespace zarbix::reminders {

using engine::Value;

const std::array<std::string_view, 13> kTexts = {
    "Return to the game and receive 250 bonus coins!",
    "Hey, don't forget the princess!",
    "All your friends have the BIG castle. Do you?",
    "Hero Wanted: close crazy annoying ads.",
    "These ads are piling up. We need a hero!",
    "Help me! Help me! - Princess",
    "Don't forget about the FREEST game ever!",
    "Break time is over. Lets close some ads!",
    "You love FREE stuff right? Claim your FREE coins!",
    "This isn't a guilt trip, but have you saved the princess?",
    "ZARBIX loves you and misses you :)",
    "You can't take a break now, there are coins to collect!",
    "FREE FREE FREE FREE FREE COINS!",
};

namespace {

// The engine hooks, taken off again when the framework ends.
struct ReturnReminders {
    engine::Engine* engine = nullptr;
    engine::ListenerId appListener = 0, notificationListener = 0;

    ReturnReminders() = default;
    // A copy would remove the same listeners a second time when destroyed.
    ReturnReminders(const ReturnReminders&) = delete;
    ReturnReminders& operator=(const ReturnReminders&) = delete;
    ~ReturnReminders() {
        // Stays null until setUp fills it in, and then there is nothing to remove.
        if (!engine) return;
        if (appListener) engine->app().remove(appListener);
        if (notificationListener) engine->notifications().events().remove(notificationListener);
    }
};

// The text at a position; a stored position outside 1..13 reads as the first.
std::string_view textAt(double position) {
    // Written as a negated range test so that NaN also gives the first text. Fractions are cut:
    // 2.7 reads entry 1, the second text.
    if (!(position >= 1 && position <= static_cast<double>(kTexts.size()))) return kTexts[0];
    return kTexts[static_cast<size_t>(position) - 1];
}

// A hook must not throw into the engine's event delivery: what fails is reported to the log.
template <class Step>
void guarded(orbo::Framework& fw, const char* what, Step step) {
    try {
        step();
    } catch (const std::exception& e) {
        fw.engine().log().info(std::string("return reminders: ") + what + " failed: " + e.what());
    }
}

}  // namespace

void schedule(orbo::Framework& fw) {
    engine::Engine& engine = fw.engine();
    const double now = engine.epochSeconds();
    // A suspend followed by an exit therefore schedules once, since the first pass has already
    // moved nagTime ahead.
    if (save::get(fw, save::nagTime) >= now) return;  // one is still due
    const double delay = static_cast<double>(engine.random().range(static_cast<long>(kMinDelaySeconds),
                                                                   static_cast<long>(kMaxDelaySeconds)));
    // Whole seconds: now 1000.6 with a delay of 180 gives 1180.
    const double at = std::floor(now) + delay;
    save::set(fw, save::nagTime, at);
    orbo::data(fw).save();
    engine::NotificationSpec spec;
    spec.alert = std::string(textAt(save::get(fw, save::nagIndex)));
    spec.sound = kSound;
    engine.notifications().schedule(at, spec);
}

void welcomeBack(orbo::Framework& fw) {
    const double index = save::get(fw, save::nagIndex);
    // Wraps after the last text: 12 becomes 13, and 13 becomes 1.
    save::set(fw, save::nagIndex, index >= static_cast<double>(kTexts.size()) ? 1 : index + 1);
    if (save::get(fw, save::storeActive)) {
        ev::send(fw, ev::StoreFreeCoins{.amount = kBonusCoins});
        // Leaving here keeps the timer below from paying the same bonus again.
        return;
    }
    orbo::Framework* f = &fw;
    fw.engine().timers().after(kPaymentDelayMs, [f](const engine::TimerEvent&) {
        // The timer fires after the caller's own guard has ended, so the payment needs one itself.
        guarded(*f, "paying the return bonus", [f] { grantBonusCoins(*f, catalog::Sfx::coin); });
    });
}

void setUp(orbo::Framework& fw) {
    if (fw.find<ReturnReminders>()) return;  // hooked already: a second set would pay twice
    ReturnReminders& hooks = fw.emplace<ReturnReminders>();
    engine::Engine& engine = fw.engine();
    // Set before the listeners are added, because the destructor removes nothing without it.
    hooks.engine = &engine;
    orbo::Framework* f = &fw;
    hooks.appListener = engine.app().add([f](const engine::AppEvent& e) {
        if (e.type == engine::AppEventType::Exiting || e.type == engine::AppEventType::Suspended)
            guarded(*f, "scheduling a reminder", [f] { schedule(*f); });
    });
    hooks.notificationListener = engine.notifications().events().add([f](const engine::NotificationEvent&) {
        guarded(*f, "welcoming the player back", [f] { welcomeBack(*f); });
    });
    if (engine.notifications().launchNotification()) welcomeBack(fw);
}

}  // namespace zarbix::reminders
