#include "engine/system/DesktopNotifier.h"

#include <vector>

#if ENGINE_DESKTOP_NOTIFICATIONS
#include <libnotify/notify.h>
#endif

namespace engine {

#if ENGINE_DESKTOP_NOTIFICATIONS

// One notification on the desktop. The library's callbacks only mark it; pump() acts on the marks
// once the library is done with its own delivery, so nothing is freed under it.
struct DesktopNotifier::Shown {
    NotifyNotification* note = nullptr;
    std::function<void()> onPlay;
    bool activated = false, closed = false;
};

namespace {

void onAction(NotifyNotification*, char*, gpointer data) { static_cast<DesktopNotifier::Shown*>(data)->activated = true; }
void onClosed(NotifyNotification*, gpointer data) { static_cast<DesktopNotifier::Shown*>(data)->closed = true; }

void release(DesktopNotifier::Shown* s) {
    g_signal_handlers_disconnect_by_data(s->note, s);
    g_object_unref(s->note);
    delete s;
}

}  // namespace

DesktopNotifier::DesktopNotifier(std::string appName, std::string desktopEntry, EngineLog& log)
    : appName_(std::move(appName)), desktopEntry_(std::move(desktopEntry)), log_(log) {}

DesktopNotifier::~DesktopNotifier() {
    // What is still shown could no longer be answered: it goes with the program.
    while (!shown_.empty()) withdraw(shown_.begin()->first);
    if (started_) notify_uninit();
}

void DesktopNotifier::report(const std::string& why) {
    if (reported_) return;
    reported_ = true;
    log_.info("desktop notifications: " + why + "; reminders are told only inside the game");
}

bool DesktopNotifier::post(Key key, const std::string& title, const std::string& body, std::function<void()> onPlay) {
    if (failed_) return false;
    if (!started_) {
        if (!notify_init(appName_.c_str())) {
            failed_ = true;
            report("the notification library cannot start");
            return false;
        }
        started_ = true;
    }
    withdraw(key);
    auto* s = new Shown;
    s->note = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    s->onPlay = std::move(onPlay);
    if (!desktopEntry_.empty())
        notify_notification_set_hint(s->note, "desktop-entry", g_variant_new_string(desktopEntry_.c_str()));
    // "default" is a click on the notification itself.
    notify_notification_add_action(s->note, "default", "Play", NOTIFY_ACTION_CALLBACK(onAction), s, nullptr);
    notify_notification_add_action(s->note, "play", "Play", NOTIFY_ACTION_CALLBACK(onAction), s, nullptr);
    g_signal_connect(s->note, "closed", G_CALLBACK(onClosed), s);
    GError* error = nullptr;
    if (!notify_notification_show(s->note, &error)) {
        report(std::string("the desktop's notification service cannot be reached (") +
               (error ? error->message : "no reason given") + ")");
        if (error) g_error_free(error);
        release(s);
        return false;
    }
    shown_[key] = s;
    return true;
}

void DesktopNotifier::withdraw(Key key) {
    auto it = shown_.find(key);
    if (it == shown_.end()) return;
    Shown* s = it->second;
    shown_.erase(it);
    GError* error = nullptr;
    if (!s->closed && !notify_notification_close(s->note, &error) && error) g_error_free(error);
    release(s);
}

void DesktopNotifier::waitFor(int ms) {
    if (!started_) return;
    GMainContext* context = g_main_context_default();
    if (ms > 0 && !g_main_context_pending(context)) {
        // Wakes the context when the time is up, so the wait ends even if nothing arrives.
        GSource* timeout = g_timeout_source_new(static_cast<guint>(ms));
        g_source_set_callback(timeout, [](gpointer) { return G_SOURCE_REMOVE; }, nullptr, nullptr);
        g_source_attach(timeout, context);
        g_main_context_iteration(context, TRUE);
        g_source_destroy(timeout);
        g_source_unref(timeout);
    }
    pump();
}

void DesktopNotifier::pump() {
    if (!started_) return;
    for (int i = 0; i < 64 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    std::vector<std::function<void()>> plays;
    for (auto it = shown_.begin(); it != shown_.end();) {
        Shown* s = it->second;
        if (!s->activated && !s->closed) {
            ++it;
            continue;
        }
        if (s->activated && s->onPlay) plays.push_back(std::move(s->onPlay));
        release(s);
        it = shown_.erase(it);
    }
    // Called last: a play may post or withdraw again.
    for (auto& play : plays) play();
}

#else  // a build without libnotify (the web page): the desktop has no notification service

struct DesktopNotifier::Shown {};

DesktopNotifier::DesktopNotifier(std::string appName, std::string desktopEntry, EngineLog& log)
    : appName_(std::move(appName)), desktopEntry_(std::move(desktopEntry)), log_(log) {}
DesktopNotifier::~DesktopNotifier() = default;
void DesktopNotifier::report(const std::string& why) {
    if (!reported_) log_.info("desktop notifications: " + why + "; reminders are told only inside the game");
    reported_ = true;
}
bool DesktopNotifier::post(Key, const std::string&, const std::string&, std::function<void()>) {
    report("this build has no notification library");
    return false;
}
void DesktopNotifier::withdraw(Key) {}
void DesktopNotifier::waitFor(int) {}
void DesktopNotifier::pump() {}

#endif

}  // namespace engine
