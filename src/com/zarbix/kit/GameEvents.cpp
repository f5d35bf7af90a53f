/*
 * Joins the typed events of the header to the framework's registry and dispatcher. The templates
 * there pass a namespace's name and a phase text; the functions here fetch the shared record,
 * deliver it, or use the namespace's own record as the subscription key. A namespace must
 * therefore be declared before a handler is subscribed or unsubscribed. The closing events skip
 * the registry: they are keyed by name and need no declaration.
 */
#include "com/zarbix/kit/GameEvents.h"

#include "com/orbo/Dispatcher.h"
#include "com/orbo/Error.h"
#include "com/orbo/EventRegistry.h"

namespace zarbix::ev {

using engine::Table;

namespace detail {

TableRef sharedRecord(orbo::Framework& fw, std::string_view ns, std::string_view phase) {
    return orbo::events(fw).record(ns, phase);
}

void deliver(orbo::Framework& fw, const TableRef& record) { orbo::dispatcher(fw).send(record); }

namespace {
TableRef declaredNamespace(orbo::Framework& fw, std::string_view ns) {
    // A lookup that finds nothing throws here, so no null record is used as a subscription key.
    const TableRef record = orbo::events(fw).ns(ns);
    if (!record) throw orbo::Error("the event namespace " + std::string(ns) + " is not declared");
    return record;
}
}  // namespace

Value recordHandler(std::function<void(const TableRef&)> fn, std::string label) {
    return orbo::handler(std::move(fn), std::move(label));
}

bool isDeclared(orbo::Framework& fw, std::string_view ns) { return orbo::events(fw).ns(ns) != nullptr; }

void subscribeHandler(orbo::Framework& fw, std::string_view ns, const Value& handler) {
    orbo::dispatcher(fw).subscribe(Value(declaredNamespace(fw, ns)), handler);
}

void unsubscribeRecords(orbo::Framework& fw, std::string_view ns, const Value& subscriber) {
    orbo::dispatcher(fw).unsubscribe(Value(declaredNamespace(fw, ns)), subscriber);
}

}  // namespace detail

template <class Ns>
void declare(orbo::Framework& fw) {
    auto list = Table::make();
    // Skips the leading phases that the framework already has: for GAME the loop starts at 2 and
    // lists the six from `init` to `tutorial`.
    for (std::size_t i = Ns::declaredFrom; i < Ns::phases.size(); ++i) list->append(Value(Ns::phases[i]));
    orbo::events(fw).declare(Table::make({{Value(Ns::name), Value(list)}}));
}

// The template's body is visible only in this source file, so each namespace declared from
// elsewhere needs its line here, or the program does not link.
template void declare<Game>(orbo::Framework&);
template void declare<Player>(orbo::Framework&);
template void declare<Ad>(orbo::Framework&);
template void declare<Pow>(orbo::Framework&);
template void declare<Coin>(orbo::Framework&);
template void declare<Controls>(orbo::Framework&);
template void declare<Store>(orbo::Framework&);
template void declare<Navigation>(orbo::Framework&);

void sendClosing(orbo::Framework& fw, Closing c) {
    orbo::dispatcher(fw).send(Table::make({{"name", std::string(closingName(c))}}));
}

Value closingHandler(std::function<void()> fn, std::string label) {
    return orbo::handler([fn = std::move(fn)](const TableRef&) { fn(); }, std::move(label));
}

void subscribeClosing(orbo::Framework& fw, Closing c, const Value& subscriber) {
    orbo::dispatcher(fw).subscribe(Value(closingName(c)), subscriber);
}

Value subscribeClosing(orbo::Framework& fw, Closing c, std::function<void()> fn, std::string label) {
    Value subscriber = closingHandler(std::move(fn), std::move(label));
    // The same value is subscribed and returned; the caller has to keep it, since unsubscribing
    // takes the subscriber itself.
    subscribeClosing(fw, c, subscriber);
    return subscriber;
}

void unsubscribeClosing(orbo::Framework& fw, Closing c, const Value& subscriber) {
    orbo::dispatcher(fw).unsubscribe(Value(closingName(c)), subscriber);
}

}  // namespace zarbix::ev
