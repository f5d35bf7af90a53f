// com.orbo.dispatcher: the event bus. Its operations are send(record), subscribe(name or
// record, subscriber) and unsubscribe(name or record, subscriber), and the touch blockers
// killTouch(event), killTouches(), allowTouches() and allowTouchFrom(object, ...).
#include <algorithm>

#include "com/orbo/Dispatcher.h"
#include "com/orbo/Modules.h"
#include "com/orbo/Print.h"
#include "com/orbo/TouchBlocker.h"
#include "engine/app/Engine.h"
#include "engine/display/DisplayObject.h"

namespace orbo {

namespace {

// Keys built once, so stamping a record builds no text.
const Value& timeKey() {
    static const Value k("time");
    return k;
}
const Value& deltaTimeKey() {
    static const Value k("deltaTime");
    return k;
}

// The subscriber must be a table or an object: anything that is not a table is read as an object.
// subscribe keeps other kinds out of the lists.
Value memberOf(const Value& subscriber, const Value& name) {
    if (subscriber.isTable()) return subscriber.asTable()->index(name);
    return subscriber.asObject()->get(name.asString());
}

}  // namespace

// Accepts a text or a table whose `name` is a text; a `name` of another type counts as missing.
// `opName` only goes into the error, so that it names the operation that was called.
std::string Dispatcher::nameOf(const Value& nameOrRecord, const char* opName) {
    if (nameOrRecord.isString()) return nameOrRecord.asString();
    if (nameOrRecord.isTable())
        if (const Value* n = nameOrRecord.asTable()->find("name"); n && n->isString()) return n->asString();
    throw Error(std::string("dispatcher.") + opName + ": the event must be a name or a record with a name, got " +
                (nameOrRecord.isTable() ? std::string("a table without a name") : std::string("a ") + nameOrRecord.typeName()));
}

// A null record is an error, but one without a text name is dropped silently. Delivery is
// synchronous: each subscriber has run by the time this returns.
void Dispatcher::send(const TableRef& record) {
    if (!record) throw Error("dispatcher.send: the record must be a table");
    const Value* name = record->find("name");
    if (!name || !name->isString()) return;
    auto it = lists_.find(name->asString());
    // With no list under the name the record goes back as it came, neither stamped nor stripped.
    if (it == lists_.end()) return;
    List& list = it->second;

    const double now = fw_.engine().clock().nowMs();
    record->set(timeKey(), Value(now));
    // The time of the pause record is held until the resume record arrives: a pause at 5000 ms and
    // a resume at 8200 ms give a `deltaTime` of 3200.
    if (record == pause_) {
        pauseTime_ = now;
    } else if (record == resume_) {
        record->set(deltaTimeKey(), Value(now - pauseTime_));
        pauseTime_ = 0;
    }

    const Value r(record);
    // The count is taken before the first delivery, so with three subscribers a fourth added by
    // one of them waits for the next send. The second bound in the loop stops it from running past
    // the end when subscribers remove themselves or others.
    const size_t n = list.subscribers.size();
    for (size_t i = 0; i < n && i < list.subscribers.size(); ++i) deliver(list, i, r);
    // Takes off the stamps and any other fields, so a record that is sent again does not carry old
    // values along. Subscribers must copy what they need before they return.
    record->keepOnly({"name", "phase"});
}

// Calls one subscriber: an operation gets the record alone, a table or object has its member named
// after the event called with itself and the record. Failures end here, so the remaining
// subscribers still run and send still reaches its clean-up.
void Dispatcher::deliver(List& list, size_t position, const Value& record) {
    const Value& slot = list.subscribers[position];
    try {
        if (slot.isFunction()) {
            // A reference of its own keeps the operation alive if it unsubscribes itself.
            const engine::FunctionRef f = slot.asFunction();
            (*f)(Args(&record, 1));
        } else {
            // Copied because `slot` refers into the vector, which the call may reallocate or shift
            // by subscribing or unsubscribing.
            const Value subscriber = slot;
            // Looked up at each delivery, so a member replaced after subscribing is the one that
            // runs.
            const Value member = memberOf(subscriber, list.name);
            if (!member.isFunction())
                throw Error("the subscriber has no operation '" + list.name.asString() + "'");
            const Value args[2] = {subscriber, record};
            (*member.asFunction())(Args(args, 2));
        }
    } catch (const std::exception& e) {
        print(fw_, {"Loop Error in namespace: " + list.name.asString(), e.what()});
    } catch (...) {
        print(fw_, {"Loop Error in namespace: " + list.name.asString(), "unknown failure"});
    }
}

// Adds to the end of the list, which is also the delivery order. A subscriber already in the list
// keeps its place and is not called twice. It is returned in either case, so the caller can keep
// it for unsubscribe.
Value Dispatcher::subscribe(const Value& nameOrRecord, Value subscriber) {
    const std::string name = nameOf(nameOrRecord, "subscribe");
    if (!subscriber.isFunction() && !subscriber.isTable() && !subscriber.isObject())
        throw Error(std::string("dispatcher.subscribe: the subscriber of '") + name +
                    "' must be an operation or a table, got a " + subscriber.typeName());
    auto [it, made] = lists_.try_emplace(name);
    List& list = it->second;
    if (made) list.name = Value(name);
    if (std::find(list.subscribers.begin(), list.subscribers.end(), subscriber) == list.subscribers.end())
        list.subscribers.push_back(subscriber);
    return subscriber;
}

void Dispatcher::unsubscribe(const Value& nameOrRecord, const Value& subscriber) {
    // Other kinds of value, nil included, are ignored, yet a table without a text name still
    // throws in nameOf.
    if (!nameOrRecord.isString() && !nameOrRecord.isTable()) return;
    auto it = lists_.find(nameOf(nameOrRecord, "unsubscribe"));
    if (it == lists_.end()) return;
    auto& subs = it->second.subscribers;
    // Only the subscriber goes; an emptied list stays in `lists_`, since a send under way may hold
    // a reference to it.
    if (auto s = std::find(subs.begin(), subs.end(), subscriber); s != subs.end()) subs.erase(s);
}

size_t Dispatcher::subscriberCount(const std::string& name) const {
    // Uses find so that asking about an unknown name does not create a list.
    auto it = lists_.find(name);
    return it == lists_.end() ? 0 : it->second.subscribers.size();
}

std::vector<std::string> Dispatcher::subscriberLabels(const std::string& name) const {
    std::vector<std::string> labels;
    if (auto it = lists_.find(name); it != lists_.end())
        for (const Value& s : it->second.subscribers) labels.push_back(s.isFunction() ? s.asFunction()->label() : "");
    return labels;
}

Dispatcher& dispatcher(Framework& fw) { return fw.loaded<Dispatcher>("com.orbo.dispatcher"); }

// Wraps a C++ function as an operation to be subscribed directly. As a member of a subscribed
// table it would receive that table as its first argument instead of the record.
Value handler(std::function<void(const TableRef& record)> fn, std::string label) {
    return op(
        [fn = std::move(fn)](Args a) {
            fn(engine::arg(a, 0).asTable());
            return Value();
        },
        std::move(label));
}

namespace modules {

// The operations capture plain pointers to the Dispatcher and the TouchBlocker, so they must not
// be called once those objects are gone.
engine::Value orbo_dispatcher(Framework& fw) {
    Dispatcher* d = &fw.emplace<Dispatcher>(fw);
    auto ops = Table::make();
    ops->set("send", op(
                         [d](Args a) {
                             const Value& r = engine::arg(a, 0);
                             // Checked before the conversion so that the error can name the type
                             // received; Dispatcher::send itself can only tell a null record.
                             if (!r.isTable())
                                 throw Error(std::string("dispatcher.send: the record must be a table, got a ") + r.typeName());
                             d->send(r.asTable());
                             return Value();
                         },
                         "dispatcher.send"));
    ops->set("subscribe", op([d](Args a) { return d->subscribe(engine::arg(a, 0), engine::arg(a, 1)); },
                             "dispatcher.subscribe"));
    ops->set("unsubscribe", op(
                                [d](Args a) {
                                    d->unsubscribe(engine::arg(a, 0), engine::arg(a, 1));
                                    return Value();
                                },
                                "dispatcher.unsubscribe"));
    TouchBlocker* blocker = &fw.emplace<TouchBlocker>(fw);
    ops->set("killTouch", blocker->killTouchOperation());
    ops->set("killTouches", op(
                                [blocker](Args) {
                                    blocker->killTouches();
                                    return Value();
                                },
                                "dispatcher.killTouches"));
    ops->set("allowTouches", op(
                                 [blocker](Args) {
                                     blocker->allowTouches();
                                     return Value();
                                 },
                                 "dispatcher.allowTouches"));
    ops->set("allowTouchFrom", op(
                                   [blocker](Args a) {
                                       blocker->allowTouchFrom(a);
                                       return Value();
                                   },
                                   "dispatcher.allowTouchFrom"));
    return Value(ops);
}

}  // namespace modules

}  // namespace orbo
