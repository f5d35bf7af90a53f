// DesktopNotifier: posts notifications to the desktop's freedesktop notification service over the
// session bus (through libnotify), each with a "Play" action, and hears when the player activates
// one. Activations arrive on the game thread, from pump(), which the engine calls every frame and
// while the window is minimised. Owned by the engine of a windowed run (or by the program while
// it posts a reminder for a closed game). Without a notification service (no session bus, no
// server, a build without libnotify) post() is false and the reason is reported once to the log.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/app/EngineLog.h"

namespace engine {

class DesktopNotifier {
public:
    using Key = std::uint64_t;  // the caller's name for a notification (a reminder's id)

    // `appName` is what the desktop shows as the sender; `desktopEntry` the desktop entry's name
    // without ".desktop" (the desktop's hint for the icon and the application), or empty.
    DesktopNotifier(std::string appName, std::string desktopEntry, EngineLog& log);
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // Shows a notification; `onPlay` is called once (from pump) when the player chooses "Play" or
    // clicks the notification. A key already shown is replaced. False when it could not be shown.
    bool post(Key key, const std::string& title, const std::string& body, std::function<void()> onPlay);
    // Takes a shown notification off the desktop (it was answered some other way).
    void withdraw(Key key);
    // How many of the posted notifications are still shown (neither activated, closed nor withdrawn).
    std::size_t shown() const { return shown_.size(); }
    // Runs what the session bus delivered (activations, closings) without waiting.
    void pump();
    // As pump, but waits up to `ms` milliseconds for something to arrive.
    void waitFor(int ms);

    // What the notification service sends back, for the callbacks of the library.
    struct Shown;

private:
    void report(const std::string& why);

    std::string appName_, desktopEntry_;
    EngineLog& log_;
    bool started_ = false, failed_ = false, reported_ = false;
    std::map<Key, Shown*> shown_;
};

}  // namespace engine
