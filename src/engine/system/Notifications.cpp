/*
 * Keeps reminders in memory in due order, mirrors them in a JSON store and hands them out as
 * events. The constructor loads the store and settles what is already due; after that, schedule,
 * cancel and raiseNow change the pending list, and update takes out what has come due. While the
 * app is inactive, a due reminder goes to shownAway_ or held_, and openShown moves it from the
 * first to the second. The next active update emits held_ before the newly due. Since pending_ is
 * sorted by time and then id, whatever is due always forms its front part.
 */
#include "engine/system/Notifications.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/system/AtomicFile.h"
#include "engine/system/JsonValue.h"

namespace engine {

using nlohmann::json;

static TableRef notificationTable(const Notification& n) {
    return Table::make({{"name", "notification"},
                        {"type", "local"},
                        {"id", n.id},
                        {"alert", n.alert},
                        {"sound", n.sound},
                        {"fireAt", n.fireAt}});
}

TableRef NotificationEvent::toTable() const {
    TableRef t = notificationTable(notification);
    t->set("applicationState", appActive ? "active" : "inactive");
    return t;
}

Notifications::Notifications(const Files& files, std::function<double()> epochNow, EngineLog& log, bool fromReminder,
                             Notices* notices)
    : files_(files), now_(std::move(epochNow)), log_(log), notices_(notices) {
    load();
    const double now = now_();
    // With now = 100 and reminders at 80, 95 and 120, this points at 120. A launch from a reminder
    // takes 80 and drops 95, a plain launch drops both, and 120 stays pending. A time equal to now
    // counts as due.
    auto firstLater = std::find_if(pending_.begin(), pending_.end(), [&](const Notification& n) { return n.fireAt > now; });
    auto dropped = pending_.begin();
    if (fromReminder && firstLater != pending_.begin()) launch_ = *dropped++;
    if (fromReminder && !launch_) {
        log_.info("notifications: launched from a reminder, but none is due; starting normally");
        if (notices_) notices_->post("No reminder is due any more, so there is no bonus this time; the game starts as usual");
    }
    // As a phone's tray is cleared, what fell due while the game was away and was not opened goes.
    for (auto it = dropped; it < firstLater; ++it)
        log_.info("notifications: reminder " + std::to_string(it->id) + " (\"" + it->alert +
                  "\") fell due while the game was not running and was not opened; dropped");
    if (firstLater == pending_.begin()) return;
    pending_.erase(pending_.begin(), firstLater);
    // The launch reminder leaves the store here too, so the next start does not hand it over
    // again.
    save();
}

namespace {

// Ids are whole numbers a double carries exactly, so a kept id survives the trip through the
// game's numbers; 0 is never an id.
constexpr double kLargestId = 9007199254740992.0;  // 2^53

// Being a runtime_error, it is caught by the same handlers as a failed read.
struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

NotificationId idIn(const json& record, const char* field) {
    const json& v = record.at(field);
    if (!v.is_number()) throw StoreError(std::string("\"") + field + "\" is not a number");
    const double d = v.get<double>();
    // The range is checked before the cast, because converting a double that does not fit the
    // integer type is undefined. 3.0 passes as 3; 0 and 2.5 are refused.
    if (!(d >= 1 && d <= kLargestId) || d != std::floor(d))
        throw StoreError(std::string("\"") + field + "\" " + v.dump() + " is not a whole number from 1 to 2^53");
    return static_cast<NotificationId>(d);
}

// The kept reminders, in file order; throws StoreError, json::exception or std::runtime_error
// when the text is not a store.
struct StoreContents {
    NotificationId nextId = 1;
    std::vector<Notification> pending;
};

// One bad record throws out of the whole decoding, so a store is taken completely or not at all.
StoreContents decodeStore(const std::string& text) {
    StoreContents c;
    const json j = parseJson(text);
    c.nextId = idIn(j, "nextId");
    for (const json& e : j.at("pending")) {
        Notification n;
        n.id = idIn(e, "id");
        n.fireAt = e.at("fireAt").get<double>();
        if (!std::isfinite(n.fireAt)) throw StoreError("\"fireAt\" is not a finite number");
        n.alert = e.at("alert").get<std::string>();
        n.sound = e.at("sound").get<std::string>();
        // A counter that lags behind the ids is moved past them, so that new ids do not repeat
        // kept ones: nextId 5 with a record of id 9 becomes 10.
        if (n.id >= c.nextId) {
            if (n.id == static_cast<NotificationId>(kLargestId)) throw StoreError("no id is left after " + std::to_string(n.id));
            c.nextId = n.id + 1;
        }
        c.pending.push_back(std::move(n));
    }
    return c;
}

}  // namespace

std::optional<Notification> Notifications::firstDue(const Files& files, double now) {
    try {
        const auto text = files.readIfExists(kStoreFile, BaseDir::Documents);
        if (!text) return std::nullopt;
        std::optional<Notification> first;
        // Records come in file order, so the scan compares time and then id, the order insert
        // keeps; it finds the reminder the constructor would take for the same store and time. The
        // decoded contents live until the loop ends, so moving out of them is allowed.
        for (auto& n : decodeStore(*text).pending)
            if (n.fireAt <= now && (!first || n.fireAt < first->fireAt || (n.fireAt == first->fireAt && n.id < first->id)))
                first = std::move(n);
        return first;
    } catch (const json::exception&) {
    } catch (const std::runtime_error&) {
    }
    return std::nullopt;  // an unreadable store is the game's to set aside
}

void Notifications::load() {
    const auto path = files_.path(kStoreFile, BaseDir::Documents);
    std::string why;
    try {
        const auto text = files_.readIfExists(kStoreFile, BaseDir::Documents);
        if (!text) return;
        // Decoding finishes before any member changes, and insert then sorts the records whatever
        // their order in the file.
        StoreContents c = decodeStore(*text);
        nextId_ = c.nextId;
        for (auto& n : c.pending) insert(std::move(n));
        return;
    } catch (const json::exception& e) {
        why = e.what();
    } catch (const std::runtime_error& e) {  // unreadable, not JSON, too deep, out of range
        why = e.what();
    }
    pending_.clear();
    nextId_ = 1;
    // Kept as it is for whoever wants to look at it: moved aside when it can be, otherwise left in
    // place and never written over.
    try {
        const auto aside = moveFileAside(path);
        log_.info("notifications: " + path.string() + " cannot be read (" + why + "); moved it to " +
                  aside.string() + " and started with no reminders");
        if (notices_)
            notices_->post("Your reminders could not be read; they were kept as " + aside.filename().string() +
                           " and the game starts with none");
    } catch (const std::runtime_error& e) {
        // From here on save does nothing, so reminders last only as long as this run.
        storeKept_ = true;
        log_.info("notifications: " + path.string() + " cannot be read (" + why + ") and " + e.what() +
                  "; started with no reminders, which are not kept, and left the file as it is");
        if (notices_) notices_->post("Your reminders could not be read and were left as they are; reminders are not kept for now");
    }
}

void Notifications::save() const {
    if (storeKept_) return;
    json list = json::array();
    for (const auto& n : pending_)
        list.push_back({{"id", n.id}, {"fireAt", n.fireAt}, {"alert", n.alert}, {"sound", n.sound}});
    // The counter is stored along with the list so that ids of reminders already delivered or
    // cancelled are not given out again after a restart.
    json j = {{"nextId", nextId_}, {"pending", std::move(list)}};
    files_.write(kStoreFile, BaseDir::Documents, j.dump(1) + "\n");
}

void Notifications::insert(Notification n) {
    auto at = std::upper_bound(pending_.begin(), pending_.end(), n, [](const Notification& a, const Notification& b) {
        return a.fireAt != b.fireAt ? a.fireAt < b.fireAt : a.id < b.id;
    });
    pending_.insert(at, std::move(n));
}

NotificationId Notifications::schedule(double epochSeconds, const NotificationSpec& spec) {
    // NaN would break the sort order, and JSON has no number for it or for infinity, so the store
    // could not be read back. Both checks come before an id is used, so a refused request changes
    // nothing. A time in the past is accepted and comes due at the next update.
    if (!std::isfinite(epochSeconds))
        throw std::invalid_argument("notification time " + std::to_string(epochSeconds) + " is not a finite number");
    if (!spec.sound.empty() && !files_.exists(spec.sound, BaseDir::Resource))
        throw std::invalid_argument("notification sound \"" + spec.sound + "\" is not a file among the resources");
    Notification n{nextId_++, epochSeconds, spec.alert, spec.sound};
    insert(n);
    save();
    return n.id;
}

NotificationId Notifications::scheduleIn(double seconds, const NotificationSpec& spec) {
    return schedule(now_() + seconds, spec);
}

// Looks only among the pending: a reminder already raised, held or shown on the desktop is not
// found and still takes its course.
bool Notifications::cancel(NotificationId id) {
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Notification& n) { return n.id == id; });
    if (it == pending_.end()) return false;
    pending_.erase(it);
    save();
    return true;
}

void Notifications::cancelAll() {
    if (pending_.empty()) return;
    pending_.clear();
    save();
}

TableRef Notifications::launchArgs() const {
    if (!launch_) return nullptr;
    // The false makes the record say "inactive", since the reminder was opened before the game
    // ran.
    NotificationEvent e{*launch_, false};
    return Table::make({{"notification", e.toTable()}});
}

void Notifications::raiseNow() {
    if (!pending_.empty()) {
        raised_.push_back(pending_.front());
        // Taken out whatever its time, and saved, so it does not come again when that time
        // arrives.
        pending_.erase(pending_.begin());
        save();
    } else {
        raised_.push_back(Notification{nextId_++, now_(), {}, {}});
    }
}

void Notifications::openShown(NotificationId id) {
    auto it = std::find_if(shownAway_.begin(), shownAway_.end(), [&](const Notification& n) { return n.id == id; });
    // An id that was already opened or withdrawn is ignored, so a second activation does nothing.
    if (it == shownAway_.end()) return;
    held_.push_back(std::move(*it));
    shownAway_.erase(it);
    // Emitted only after the move to held_: a listener that resumes the app at once calls
    // setAppActive, which would withdraw and drop the reminder if it were still in shownAway_.
    openedWhileAway_.emit(id);
}

void Notifications::setAppActive(bool active) {
    appActive_ = active;
    if (!active || shownAway_.empty()) return;
    // Back without opening them: as a phone does when the app is opened from its icon, the game
    // hears nothing of them.
    for (const auto& n : shownAway_) {
        if (presenter_.withdraw) presenter_.withdraw(n.id);
        log_.info("notifications: reminder " + std::to_string(n.id) + " (\"" + n.alert +
                  "\") was shown on the desktop and not opened; dropped");
    }
    shownAway_.clear();
}

void Notifications::update() {
    const double now = now_();
    std::vector<Notification> due;
    // Swapped into a local list, so what a listener raises during delivery waits for the next
    // update. Raised reminders go ahead of those that came due by the clock.
    due.swap(raised_);
    auto firstLater = std::find_if(pending_.begin(), pending_.end(), [&](const Notification& n) { return n.fireAt > now; });
    if (firstLater != pending_.begin()) {
        due.insert(due.end(), pending_.begin(), firstLater);
        pending_.erase(pending_.begin(), firstLater);
        save();  // taken out before delivery, so a listener that fails cannot bring it back twice
    }
    if (!appActive_) {
        // Suspended: what arrives is shown on the desktop, and delivered only when opened there;
        // without the desktop's notifications it waits, as in a phone's tray, and is delivered
        // once the app is back, as opened while it was away.
        for (auto& n : due) {
            const NotificationId id = n.id;
            // The callback carries the id because the reminder itself is moved afterwards. It has
            // to be called after show returns, since openShown finds the reminder only once it is
            // in shownAway_, and not after this service is gone, since it holds a pointer to it.
            if (presenter_.show && presenter_.show(n, [this, id] { openShown(id); }))
                shownAway_.push_back(std::move(n));
            else
                held_.push_back(std::move(n));
        }
        return;
    }
    std::vector<Notification> opened;
    // Both loops run over local lists, so listeners may schedule, cancel or raise reminders
    // meanwhile. If reminder 3 was opened while away and 4 is due now, 3 goes out first as
    // inactive, then 4 as active.
    opened.swap(held_);
    for (const auto& n : opened) events_.emit(NotificationEvent{n, false});
    for (const auto& n : due) events_.emit(NotificationEvent{n, true});
}

}  // namespace engine
