// Dispatcher: the event bus `dispatcher` (com.orbo.dispatcher). For every event name it keeps an
// ordered list of subscribers without duplicates (operations, or tables whose member named like
// the event is called with the table and the record) and delivers a sent record to each of them,
// synchronously and depth-first, walking the list by position. A failing subscriber is reported
// through `print` and skipped. A send allocates nothing unless a subscriber fails.
// Lists are created by the first subscribe and live as long as the framework.
// All operations may be called from inside a delivery.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "com/orbo/Framework.h"

namespace orbo {

class Dispatcher {
public:
    explicit Dispatcher(Framework& fw) : fw_(fw) {}

    // Delivers the record to the subscribers of its `name`, then strips it to `name` and
    // `phase`. A name nobody ever subscribed to does nothing (no time stamp, no stripping).
    void send(const TableRef& record);

    // A text, or a record standing for its `name`. Returns the subscriber, so a handler made
    // in place can be kept for unsubscribe. Throws orbo::Error for a bad name or subscriber.
    Value subscribe(const Value& nameOrRecord, Value subscriber);
    void unsubscribe(const Value& nameOrRecord, const Value& subscriber);

    // Subscribers of a name (0 when it has no list).
    size_t subscriberCount(const std::string& name) const;
    // The labels of a name's subscribers in delivery order, for diagnostics ("" for a subscriber
    // made without a label or that is a table).
    std::vector<std::string> subscriberLabels(const std::string& name) const;

    // The `pause` and `resume` records of GAME: a delivered pause notes its time, a resume
    // carries `deltaTime` since then. The registry names them whenever it declares GAME.
    void watchPauseAndResume(TableRef pause, TableRef resume) {
        pause_ = std::move(pause);
        resume_ = std::move(resume);
    }
    // The pause time of GAME, ms since start (0 until a pause was delivered).
    double pauseTime() const { return pauseTime_; }

private:
    struct List {
        Value name;  // kept as a value so table members are found without building a key
        std::vector<Value> subscribers;
    };
    static std::string nameOf(const Value& nameOrRecord, const char* opName);
    void deliver(List& list, size_t position, const Value& record);

    Framework& fw_;
    std::unordered_map<std::string, List> lists_;
    TableRef pause_, resume_;
    double pauseTime_ = 0;
};

// The dispatcher of this framework, loading com.orbo.dispatcher first (so its body ran once).
Dispatcher& dispatcher(Framework& fw);

// An operation for subscribing C++ code: called with the record.
Value handler(std::function<void(const TableRef& record)> fn, std::string label = {});

}  // namespace orbo
