// A private session bus for a test (a dbus-daemon of its own, whose address the test process and
// the programs it starts use) with a small freedesktop notification server on it, run on a thread
// of its own: it keeps every Notify call, answers CloseNotification, and lets the test activate a
// notification's action as a player's click does. Tests skip when dbus-daemon is missing.
#pragma once

#include <gio/gio.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

struct NotifyCall {
    std::uint32_t id = 0;
    std::string appName, summary, body;
    std::vector<std::string> actions;  // key, label, key, label, ...
    std::string desktopEntry;          // the "desktop-entry" hint
};

class NotificationServer {
public:
    // Empty when the bus could not be started (the reason is in `why`).
    static std::string daemonPath() {
        for (const char* p : {"/usr/bin/dbus-daemon", "/bin/dbus-daemon"})
            if (::access(p, X_OK) == 0) return p;
        return {};
    }

    NotificationServer() {
        const std::string daemon = daemonPath();
        if (daemon.empty()) {
            why = "dbus-daemon is not installed";
            return;
        }
        int out[2];
        if (::pipe(out) != 0) {
            why = "no pipe";
            return;
        }
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        const char* argv[] = {daemon.c_str(), "--session", "--nofork", "--nopidfile", "--print-address=1", nullptr};
        const int rc = posix_spawn(&daemon_, daemon.c_str(), &fa, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&fa);
        ::close(out[1]);
        if (rc != 0) {
            ::close(out[0]);
            why = "cannot start dbus-daemon";
            daemon_ = 0;
            return;
        }
        std::string line;
        char c;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        if (line.empty()) {
            why = "dbus-daemon printed no address";
            return;
        }
        address = line;
        ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        thread_ = std::thread([this] { serve(); });
        std::unique_lock lock(m_);
        cv_.wait_for(lock, std::chrono::seconds(10), [this] { return ready_ || !why.empty(); });
        if (!ready_ && why.empty()) why = "the notification server did not start";
    }

    ~NotificationServer() {
        if (thread_.joinable()) {
            {
                std::lock_guard lock(m_);
                stopping_ = true;
            }
            if (loop_) g_main_loop_quit(loop_);
            thread_.join();
        }
        if (daemon_ > 0) {
            ::kill(daemon_, SIGTERM);
            ::waitpid(daemon_, nullptr, 0);
        }
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }

    bool running() const { return ready_; }

    // Waits for the n-th Notify call (from 1).
    std::optional<NotifyCall> waitForNotify(std::size_t n, std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_);
        cv_.wait_for(lock, timeout, [&] { return calls_.size() >= n; });
        if (calls_.size() < n) return std::nullopt;
        return calls_[n - 1];
    }
    std::vector<NotifyCall> calls() {
        std::lock_guard lock(m_);
        return calls_;
    }
    std::vector<std::uint32_t> closed() {
        std::lock_guard lock(m_);
        return closed_;
    }
    bool waitForClose(std::uint32_t id, std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_);
        return cv_.wait_for(lock, timeout, [&] {
            for (auto c : closed_)
                if (c == id) return true;
            return false;
        });
    }

    // The player clicks the action `key` of notification `id`; the server then closes it, as
    // notification servers do.
    void activate(std::uint32_t id, const std::string& key) {
        g_dbus_connection_emit_signal(bus_, nullptr, kPath, kInterface, "ActionInvoked",
                                      g_variant_new("(us)", id, key.c_str()), nullptr);
        g_dbus_connection_emit_signal(bus_, nullptr, kPath, kInterface, "NotificationClosed",
                                      g_variant_new("(uu)", id, 2u), nullptr);
        g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
    }

    // The player closes notification `id` without choosing an action.
    void dismiss(std::uint32_t id) {
        g_dbus_connection_emit_signal(bus_, nullptr, kPath, kInterface, "NotificationClosed",
                                      g_variant_new("(uu)", id, 2u), nullptr);
        g_dbus_connection_flush_sync(bus_, nullptr, nullptr);
    }

    std::string address, why;

private:
    static constexpr const char* kPath = "/org/freedesktop/Notifications";
    static constexpr const char* kInterface = "org.freedesktop.Notifications";
    static constexpr const char* kXml =
        "<node><interface name='org.freedesktop.Notifications'>"
        "<method name='Notify'><arg type='s' direction='in'/><arg type='u' direction='in'/>"
        "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='s' direction='in'/>"
        "<arg type='as' direction='in'/><arg type='a{sv}' direction='in'/><arg type='i' direction='in'/>"
        "<arg type='u' direction='out'/></method>"
        "<method name='CloseNotification'><arg type='u' direction='in'/></method>"
        "<method name='GetCapabilities'><arg type='as' direction='out'/></method>"
        "<method name='GetServerInformation'><arg type='s' direction='out'/><arg type='s' direction='out'/>"
        "<arg type='s' direction='out'/><arg type='s' direction='out'/></method>"
        "<signal name='NotificationClosed'><arg type='u'/><arg type='u'/></signal>"
        "<signal name='ActionInvoked'><arg type='u'/><arg type='s'/></signal>"
        "</interface></node>";

    void fail(const std::string& w) {
        std::lock_guard lock(m_);
        why = w;
        cv_.notify_all();
    }

    static void onCall(GDBusConnection* conn, const gchar*, const gchar*, const gchar*, const gchar* method,
                       GVariant* params, GDBusMethodInvocation* inv, gpointer self) {
        static_cast<NotificationServer*>(self)->handle(conn, method, params, inv);
    }

    void handle(GDBusConnection* conn, const std::string& method, GVariant* params, GDBusMethodInvocation* inv) {
        if (method == "GetCapabilities") {
            const gchar* caps[] = {"actions", "body", nullptr};
            g_dbus_method_invocation_return_value(inv, g_variant_new("(^as)", caps));
        } else if (method == "GetServerInformation") {
            g_dbus_method_invocation_return_value(inv, g_variant_new("(ssss)", "test", "zarbix", "1", "1.2"));
        } else if (method == "CloseNotification") {
            guint32 id = 0;
            g_variant_get(params, "(u)", &id);
            {
                std::lock_guard lock(m_);
                closed_.push_back(id);
            }
            cv_.notify_all();
            g_dbus_connection_emit_signal(conn, nullptr, kPath, kInterface, "NotificationClosed",
                                          g_variant_new("(uu)", id, 3u), nullptr);
            g_dbus_method_invocation_return_value(inv, nullptr);
        } else if (method == "Notify") {
            const gchar *app, *icon, *summary, *body;
            guint32 replaces;
            GVariantIter* actions;
            GVariant* hints;
            gint32 timeout;
            g_variant_get(params, "(&su&s&s&sas@a{sv}i)", &app, &replaces, &icon, &summary, &body, &actions, &hints,
                          &timeout);
            NotifyCall call;
            call.appName = app;
            call.summary = summary;
            call.body = body;
            const gchar* a;
            while (g_variant_iter_next(actions, "&s", &a)) call.actions.push_back(a);
            g_variant_iter_free(actions);
            const gchar* entry = nullptr;
            if (g_variant_lookup(hints, "desktop-entry", "&s", &entry)) call.desktopEntry = entry;
            g_variant_unref(hints);
            {
                std::lock_guard lock(m_);
                call.id = replaces != 0 ? replaces : ++lastId_;
                calls_.push_back(call);
            }
            cv_.notify_all();
            g_dbus_method_invocation_return_value(inv, g_variant_new("(u)", call.id));
        }
    }

    void serve() {
        GMainContext* context = g_main_context_new();
        g_main_context_push_thread_default(context);
        GError* error = nullptr;
        bus_ = g_dbus_connection_new_for_address_sync(
            address.c_str(),
            GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT | G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, &error);
        GDBusNodeInfo* node = bus_ ? g_dbus_node_info_new_for_xml(kXml, &error) : nullptr;
        static const GDBusInterfaceVTable vtable = {onCall, nullptr, nullptr, {}};
        guint object = node ? g_dbus_connection_register_object(bus_, kPath, node->interfaces[0], &vtable, this,
                                                                nullptr, &error)
                            : 0;
        GVariant* owned = object ? g_dbus_connection_call_sync(bus_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                              "org.freedesktop.DBus", "RequestName",
                                                              g_variant_new("(su)", kInterface, 4u), nullptr,
                                                              G_DBUS_CALL_FLAGS_NONE, 5000, nullptr, &error)
                                 : nullptr;
        if (!owned) {
            fail(std::string("the notification server cannot start: ") + (error ? error->message : "?"));
        } else {
            g_variant_unref(owned);
            loop_ = g_main_loop_new(context, FALSE);
            {
                std::lock_guard lock(m_);
                ready_ = !stopping_;
            }
            cv_.notify_all();
            if (ready_) g_main_loop_run(loop_);
            g_main_loop_unref(loop_);
        }
        if (error) g_error_free(error);
        if (object) g_dbus_connection_unregister_object(bus_, object);
        if (node) g_dbus_node_info_unref(node);
        if (bus_) {
            g_dbus_connection_close_sync(bus_, nullptr, nullptr);
            g_object_unref(bus_);
        }
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
    }

    pid_t daemon_ = 0;
    std::thread thread_;
    GDBusConnection* bus_ = nullptr;
    GMainLoop* loop_ = nullptr;
    std::mutex m_;
    std::condition_variable cv_;
    bool ready_ = false, stopping_ = false;
    std::uint32_t lastId_ = 0;
    std::vector<NotifyCall> calls_;
    std::vector<std::uint32_t> closed_;
};

}  // namespace testsupport
