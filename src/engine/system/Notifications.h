// Notifications: local reminders scheduled for a moment in seconds since the epoch, with an alert
// text and a sound among the resources. Owned by the Engine; callable from any listener.
// Pending reminders are kept in "notifications.json" in the documents folder (replaced atomically
// on every change), so they survive a restart. One that falls due while the game runs is delivered
// as a notification event during the frame (update, on the game thread); of those that fell due
// while the game was not running, a launch from a reminder hands the oldest over as the launch
// arguments, and the rest are dropped at start.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/EngineLog.h"
#include "engine/app/Signal.h"
#include "engine/system/Files.h"
#include "engine/system/Notices.h"
#include "engine/value/Table.h"

namespace engine {

using NotificationId = std::uint64_t;

struct NotificationSpec {
    std::string alert;  // the text shown to the player
    std::string sound;  // a file among the resources ("sfx/coin.wav"), or empty for none
};

struct Notification {
    NotificationId id = 0;
    double fireAt = 0;  // seconds since the epoch
    std::string alert;
    std::string sound;
};

struct NotificationEvent {
    Notification notification;
    bool appActive = true;  // false when it arrived while the app was suspended

    // The record the framework passes on: name "notification", type "local", id, alert, sound,
    // fireAt and applicationState ("active" or "inactive").
    TableRef toTable() const;
};

// How a reminder that falls due while the app is away reaches the player: a notification of the
// desktop's own (DesktopNotifier), which opens the reminder when the player activates it.
struct ReminderPresenter {
    // Shows the reminder; `open` is to be called when the player opens it. False when it cannot
    // be shown.
    std::function<bool(const Notification&, std::function<void()> open)> show;
    // Takes a shown reminder away: the player came back some other way.
    std::function<void(NotificationId)> withdraw;
};

class Notifications {
public:
    static constexpr const char* kStoreFile = "notifications.json";

    // Loads the kept reminders. Those already due at `epochNow()` fell due while the game was not
    // running: launched from a reminder (`fromReminder`, what a notification's action runs) the
    // oldest of them becomes the launch notification; the others, and all of them on a plain
    // launch, were not opened and are dropped (each reported to the log), as a phone's tray is
    // cleared. A store that cannot be read (no permission, not a file, not JSON, nested too deep,
    // an id out of range) is moved aside, reported, and the service starts empty; one that cannot
    // even be moved stays as it is and is never written over (reminders are then not kept).
    // What the player should know (a store set aside, a launch from a reminder with none due) is
    // also posted to `notices`, when given.
    Notifications(const Files& files, std::function<double()> epochNow, EngineLog& log, bool fromReminder = false,
                  Notices* notices = nullptr);

    // Throw std::invalid_argument for a time that is not a finite number and for a sound that is
    // not a file among the resources; std::runtime_error when the store cannot be written.
    NotificationId schedule(double epochSeconds, const NotificationSpec& spec);
    NotificationId scheduleIn(double seconds, const NotificationSpec& spec);
    // False when no pending reminder has that id.
    bool cancel(NotificationId id);
    void cancelAll();
    // The earliest kept reminder due at `now`, read without changing anything (what the session
    // posts while the game is closed); nothing when none is due or the store cannot be read.
    static std::optional<Notification> firstDue(const Files& files, double now);

    // Pending reminders, earliest first.
    const std::vector<Notification>& pending() const { return pending_; }

    // Listeners are called during update(), once per notification, in due order.
    Signal<NotificationEvent>& events() { return events_; }

    // What the game was launched with: a table whose `notification` field holds the launch
    // notification's record, or null when the game was not launched from a reminder.
    TableRef launchArgs() const;
    const std::optional<Notification>& launchNotification() const { return launch_; }

    // The input script's `notify`: the earliest pending reminder arrives now (at the next update);
    // with none pending, a reminder without text or sound does.
    void raiseNow();

    // The engine tells the service whether the app is suspended (for the event's applicationState).
    // Coming back withdraws the reminders shown on the desktop and not opened: they pay nothing.
    void setAppActive(bool active);

    // With a presenter (a windowed desktop run), a reminder that falls due while the app is
    // suspended is shown through it, and only one the player opens is delivered (right after the
    // resume, as opened while inactive); opening one raises `openedWhileAway` so that the engine
    // brings the game back. Without one, or when it cannot show a reminder, what falls due while
    // suspended is held and delivered with the resume, as opened from a phone's tray.
    void setPresenter(ReminderPresenter presenter) { presenter_ = std::move(presenter); }
    Signal<NotificationId>& openedWhileAway() { return openedWhileAway_; }
    // Reminders shown through the presenter and not yet opened or withdrawn.
    const std::vector<Notification>& shownAway() const { return shownAway_; }

    // Per frame: delivers what is due. While the app is suspended it only takes what arrives
    // aside; the first update after the resume delivers what was opened first, as arrived while
    // inactive.
    void update();

private:
    void load();
    void save() const;
    void insert(Notification n);
    void openShown(NotificationId id);

    const Files& files_;
    std::function<double()> now_;
    EngineLog& log_;
    Notices* notices_;
    Signal<NotificationEvent> events_;
    std::vector<Notification> pending_;  // sorted by fireAt, then id
    std::vector<Notification> raised_;   // raised by raiseNow, delivered at the next update
    std::vector<Notification> held_;     // arrived (or opened) while the app was suspended, not yet delivered
    std::vector<Notification> shownAway_;  // shown by the presenter while suspended, not opened
    ReminderPresenter presenter_;
    Signal<NotificationId> openedWhileAway_;
    std::optional<Notification> launch_;
    NotificationId nextId_ = 1;
    bool appActive_ = true;
    bool storeKept_ = false;  // the unreadable store could not be moved aside
};

}  // namespace engine
